# Makes each folder named in the file LIST (one a line) with its parents, readable and writable by
# its owner only, as a runtime folder must be: Qt and the sound client refuse or correct another mode.
# cmake -DLIST=FILE -P make_runtime_folders.cmake
file(STRINGS "${LIST}" folders)
foreach(folder IN LISTS folders)
    file(MAKE_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
