# tessarune_build_stamp(NAME FOR GAME)
# A static library NAME that holds the moment GAME was built (about/build_stamp.h declares it). A build
# step writes its one small source when something GAME is built from has changed since the last stamp:
# one of the libraries of ours it links, directly or through others, or one of its own sources. A build
# with nothing changed runs nothing, and a new stamp recompiles that small source alone and relinks.
# SOURCE_DATE_EPOCH, when the build's environment sets it, gives the moment instead of the clock.
# Called once every library GAME links is made: a link the walk cannot follow stops the configure.
# The caller links NAME to the library that declares the stamp (INTERFACE: the step itself waits for
# that library, as for every other one of GAME's).
function(tessarune_build_stamp name)
    cmake_parse_arguments(ARG "" "FOR" "" ${ARGN})
    # The libraries of ours in GAME's link closure. A static library's LINK_LIBRARIES holds what it
    # links PUBLIC and PRIVATE, which GAME's link takes in too; the stamp library is linked INTERFACE
    # only, so the walk does not meet it. A library the walk cannot follow would leave its changes
    # unstamped: the configure stops there, naming it.
    set(libraries)
    set(names) # linked by a name that is no target yet
    set(pending ${ARG_FOR})
    while(pending)
        list(POP_FRONT pending target)
        get_target_property(links ${target} LINK_LIBRARIES)
        if(NOT links) # links-NOTFOUND: it links nothing
            continue()
        endif()
        foreach(item IN LISTS links)
            # "::@(…)" and "::@" mark the items linked from another folder; they name nothing.
            if(item MATCHES "^::@" OR item IN_LIST libraries OR item STREQUAL name)
                continue()
            endif()
            if(item MATCHES "\\$<")
                message(FATAL_ERROR "tessarune_build_stamp(${name}): ${target} links \"${item}\", a generator "
                                    "expression, which the walk over ${ARG_FOR}'s libraries cannot follow: "
                                    "link the library by its name")
            endif()
            if(NOT TARGET "${item}")
                # A path or a linker flag is the system's. A name may be the system's too (pthread) or
                # one of ours that a folder read later makes: told apart once every folder is read.
                if(NOT item MATCHES "^-|/")
                    list(APPEND names "${item}")
                endif()
                continue()
            endif()
            get_target_property(imported ${item} IMPORTED)
            get_target_property(type ${item} TYPE)
            if(imported)
                continue()
            endif()
            if(NOT type STREQUAL "STATIC_LIBRARY")
                message(FATAL_ERROR "tessarune_build_stamp(${name}): ${target} links ${item}, a library of "
                                    "type ${type}, whose links the walk over ${ARG_FOR}'s libraries does "
                                    "not read: make it a static library")
            endif()
            list(APPEND libraries ${item})
            list(APPEND pending ${item})
        endforeach()
    endwhile()
    if(names)
        list(REMOVE_DUPLICATES names)
        # A deferred call reads its arguments when it runs, in the top folder: they are written in here.
        set(arguments "[==[${name}]==] [==[${ARG_FOR}]==]")
        foreach(item IN LISTS names)
            string(APPEND arguments " [==[${item}]==]")
        endforeach()
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [==[${CMAKE_SOURCE_DIR}]==]
                                      CALL _tessarune_build_stamp_names_unmade ${arguments})")
    endif()
    get_target_property(game_sources ${ARG_FOR} SOURCES)
    get_target_property(game_folder ${ARG_FOR} SOURCE_DIR)
    list(TRANSFORM game_sources PREPEND "${game_folder}/" REGEX "^[^/]")

    set(source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
    set(writer "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/write_build_stamp.cmake")
    # Naming the libraries as targets makes the step wait for them and run again whenever one of them
    # is rebuilt.
    add_custom_command(
        OUTPUT "${source}"
        COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${source}" -P "${writer}"
        DEPENDS ${libraries} ${game_sources} "${writer}"
        COMMENT "Stamping the build of ${ARG_FOR}"
        VERBATIM)
    add_library(${name} STATIC "${source}")
    target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
endfunction()

# Once every folder is read: a name the walk for NAME met before it was a target must not have become
# a library of ours since, whose changes the stamp would miss.
function(_tessarune_build_stamp_names_unmade name game)
    foreach(item IN LISTS ARGN)
        if(NOT TARGET "${item}")
            continue()
        endif()
        get_target_property(imported ${item} IMPORTED)
        if(NOT imported)
            message(FATAL_ERROR "tessarune_build_stamp(${name}): ${game} links ${item}, which was made "
                                "only after the walk over ${game}'s libraries: call tessarune_build_stamp "
                                "once every library ${game} links is made")
        endif()
    endforeach()
endfunction()
