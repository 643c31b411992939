# tessarune_build_stamp(NAME FOR GAME)
# A static library NAME that holds the moment GAME was built (about/build_stamp.h declares it). A build
# step writes its one small source when something GAME is built from has changed since the last stamp:
# one of the libraries of ours it links, directly or through others, or one of its own sources. A build
# with nothing changed runs nothing, and a new stamp recompiles that small source alone and relinks.
# SOURCE_DATE_EPOCH, when the build's environment sets it, gives the moment instead of the clock.
# The caller links NAME to the library that declares the stamp (INTERFACE: the step itself waits for
# that library, as for every other one of GAME's).
function(tessarune_build_stamp name)
    cmake_parse_arguments(ARG "" "FOR" "" ${ARGN})
    # The libraries of ours in GAME's link closure. A static library's LINK_LIBRARIES holds what it
    # links PUBLIC and PRIVATE, which GAME's link takes in too; the stamp library is linked INTERFACE
    # only, so the walk does not meet it.
    set(libraries)
    set(pending ${ARG_FOR})
    while(pending)
        list(POP_FRONT pending target)
        get_target_property(links ${target} LINK_LIBRARIES)
        foreach(item IN LISTS links)
            if(NOT TARGET "${item}" OR item IN_LIST libraries OR item STREQUAL name)
                continue()
            endif()
            get_target_property(imported ${item} IMPORTED)
            get_target_property(type ${item} TYPE)
            if(NOT imported AND type STREQUAL "STATIC_LIBRARY")
                list(APPEND libraries ${item})
                list(APPEND pending ${item})
            endif()
        endforeach()
    endwhile()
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
