# How the application's libraries see each other's headers. Each folder of app/ is included as
# "FOLDER/name.h", and only by what links a library of that folder: the folder is reached through
# a directory of its own in the build tree, not through app/ as a whole, so an include of a folder
# whose library is not linked does not compile. cmake/CheckIncludes.cmake checks the rest (which
# headers of a folder are its base library's, and that features include no other feature).

# Makes the folder of the current CMakeLists.txt includable by whatever links `target`.
function(kvml_folder_includes target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(dir ${CMAKE_BINARY_DIR}/app-include/${folder})
  if(NOT EXISTS ${dir}/${folder})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${dir}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()

# A feature of the program: its folder, whose CMakeLists.txt makes the library kvml_FOLDER (its
# logic, its part of the main window and its windows). The program links every feature.
function(kvml_feature folder)
  add_subdirectory(${folder})
  set_property(GLOBAL APPEND PROPERTY KVML_FEATURES kvml_${folder})
endfunction()
