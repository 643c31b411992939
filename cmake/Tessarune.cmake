# Small helpers shared by every folder's CMakeLists.txt.

# tessarune_library(NAME SOURCES ... [PUBLIC targets ...] [PRIVATE targets ...])
# A static library whose headers are included from the repository root ("engine/engine.h"). PUBLIC
# names what its headers include, which its users need as well; PRIVATE what only its sources use.
# With TESSARUNE_UNITY_BUILD, its sources compile as one unit, so Qt's headers are read once per
# library rather than once per source file.
function(tessarune_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE;DEPENDS" ${ARGN})
    if(ARG_DEPENDS)
        message(FATAL_ERROR "tessarune_library(${name}): name what it links as PUBLIC (used by its headers) "
                            "or PRIVATE (used by its sources only), not DEPENDS")
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${TESSARUNE_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 0)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# tessarune_uses_assets(TARGETS ...)
# The targets load the generated pictures and sounds at run time: the generator runs before them. Not
# in the ThreadSanitizer build, which does not check the generator: what it runs does without them (a
# missing picture is drawn as a plain background, a missing sound is silent).
function(tessarune_uses_assets)
    if(TARGET tessarune_assets AND NOT TESSARUNE_SANITIZE MATCHES "thread")
        foreach(target ${ARGN})
            add_dependencies(${target} tessarune_assets)
        endforeach()
    endif()
endfunction()

# tessarune_test(NAME SOURCES ... [DEPENDS targets ...] [LABELS labels ...] [TIMEOUT seconds]
#                [ROOT_ONLY functions ...] [KERNEL_DEPENDENT functions ...])
# One test executable registered with CTest. Every test runs on Qt's offscreen platform,
# so none needs a display server, and gets a private scratch folder in TESSARUNE_TEST_TMP, a home folder
# (HOME and the XDG folders) inside it, and the build's pictures and sounds in TESSARUNE_TEST_RESOURCES
# (platform::testing::useBuildResources()).
# ROOT_ONLY names its test functions that only the administrator can run (tests/doubles/root_only.h),
# KERNEL_DEPENDENT those that a kernel may refuse (a seccomp filter, tests/doubles/seccomp_filter.h).
# Each is a CTest test of its own, NAME.FUNCTION, that CTest lists as skipped when the function skips,
# nothing failed and the process exited 0 (cmake/run_apart.sh), so that a run cannot pass without them
# in silence; the CTest test NAME leaves them to those (TESSARUNE_ROOT_TESTS_APART, and
# TESSARUNE_TESTS_APART that names them all: see tests/doubles/apart.h).
function(tessarune_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS;LABELS;ROOT_ONLY;KERNEL_DEPENDENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen")
    if(TESSARUNE_RESOURCES_DIR)
        list(APPEND environment "TESSARUNE_TEST_RESOURCES=${TESSARUNE_RESOURCES_DIR}")
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
    set(apart ${ARG_ROOT_ONLY} ${ARG_KERNEL_DEPENDENT})
    foreach(function IN LISTS apart)
        list(APPEND tests ${name}.${function})
        # That test runs the one function, so a skip is that function's. The script reads QTest's
        # totals, not its "SKIP   : " line (a row that fails beside a row that skips must not pass as
        # skipped), and the process's own exit status, which a report at its exit (a sanitizer's
        # leaks) makes non-zero after the totals were printed.
        add_test(NAME ${name}.${function}
                 COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/run_apart.sh $<TARGET_FILE:${name}> ${function})
        set_tests_properties(${name}.${function} PROPERTIES SKIP_RETURN_CODE 77)
    endforeach()
    if(ARG_ROOT_ONLY)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TESSARUNE_ROOT_TESTS_APART=1")
    endif()
    if(apart)
        list(JOIN apart "," apart)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TESSARUNE_TESTS_APART=${apart}")
    endif()
    foreach(test IN LISTS tests)
        set(scratch "${CMAKE_CURRENT_BINARY_DIR}/${test}.tmp")
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment} "TESSARUNE_TEST_TMP=${scratch}")
        tessarune_test_home(${test} ${scratch})
        set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
    endforeach()
endfunction()

# tessarune_test_home(TEST SCRATCH)
# Gives the CTest test TEST a home folder (HOME and the XDG folders) and a runtime folder
# (XDG_RUNTIME_DIR) inside its scratch folder SCRATCH: what Qt and the libraries below it keep for the
# user (a file dialog's last folder, a sound client's files and sockets) stays there, not in the
# account's own folders nor in /tmp. Without a runtime folder, Qt makes /tmp/runtime-USER and the
# PulseAudio client a /tmp/pulse-XXXX folder on every start. Appends to the test's environment, so a
# test that sets its own ENVIRONMENT calls this after.
function(tessarune_test_home test scratch)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                 "HOME=${scratch}/user-home" "XDG_CONFIG_HOME=${scratch}/user-home/.config"
                 "XDG_CACHE_HOME=${scratch}/user-home/.cache" "XDG_DATA_HOME=${scratch}/user-home/.local/share"
                 "XDG_STATE_HOME=${scratch}/user-home/.local/state" "XDG_RUNTIME_DIR=${scratch}/runtime")
    # The sound client does not make a missing runtime folder (Qt makes it only when its parent
    # exists, and not before the sound client looks): tessarune_test_runtime_folders() makes them all.
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED tessarune_runtime_folders)
    set_property(GLOBAL APPEND PROPERTY TESSARUNE_RUNTIME_FOLDERS "${scratch}/runtime")
endfunction()

# tessarune_test_runtime_folders()
# The CTest test that makes every test's runtime folder (tessarune_test_home), private to its user as
# the freedesktop rules ask, before any test that needs it starts, also when CTest runs only some of
# them. Called once, after every test is added.
function(tessarune_test_runtime_folders)
    get_property(folders GLOBAL PROPERTY TESSARUNE_RUNTIME_FOLDERS)
    if(NOT folders)
        return()
    endif()
    set(list_file "${CMAKE_BINARY_DIR}/runtime_folders.txt")
    list(JOIN folders "\n" lines)
    file(WRITE "${list_file}" "${lines}\n")
    add_test(NAME runtime_folders
             COMMAND ${CMAKE_COMMAND} "-DLIST=${list_file}" -P "${PROJECT_SOURCE_DIR}/cmake/make_runtime_folders.cmake")
    set_tests_properties(runtime_folders PROPERTIES FIXTURES_SETUP tessarune_runtime_folders)
endfunction()
