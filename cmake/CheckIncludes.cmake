# Checks that the application's includes run one way (run as `cmake -DAPP=<app dir> -P` by the
# build and by ctest):
#   - an include of an application header names its folder ("reader/text_reader.h");
#   - app/frame includes only the frame, the base libraries and the platform;
#   - a base library includes only other base libraries, the frame and the platform;
#   - a feature includes its own folder, the base libraries, the frame and the platform, never
#     another feature's part or window (nor the frame's own windows in app/windows).
# main.cpp, main_parts.*, bench_session.h, tests, fuzz targets and benchmarks may include anything.
# A wrong include is printed with its file and line, and the check fails.

cmake_minimum_required(VERSION 3.25)

# The base libraries: whole folders, and the files of the folders that also hold a feature.
set(base_folders prompt startup)
set(base_files_browser browser_counts browser_model browser_navigation browser_notice browser_selection drive_text
                       entry_class entry_pattern entry_table file_class list_build scroll_mode show_files)
set(base_files_fileops copy_drop copy_engine erase_drop file_ops file_ops_handoffs file_ops_support grab_bag
                       open_extension_setup open_menu open_routine)
set(base_files_links favourites hyperlinks)
# Folders of the application whose headers are not features: the frame, and the outside components.
set(neutral_folders art components)

# kind_of(<folder> <file stem> <out>): frame, base, neutral or feature.
function(kind_of folder stem out)
  if(folder STREQUAL "frame")
    set(${out} frame PARENT_SCOPE)
  elseif(folder IN_LIST base_folders)
    set(${out} base PARENT_SCOPE)
  elseif(folder IN_LIST neutral_folders)
    set(${out} neutral PARENT_SCOPE)
  elseif(DEFINED base_files_${folder} AND stem IN_LIST base_files_${folder})
    set(${out} base PARENT_SCOPE)
  else()
    set(${out} feature PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${APP} ${APP}/*.h ${APP}/*.cpp)
set(failures "")
foreach(source IN LISTS sources)
  if(source MATCHES "(^|/)(tests|fuzz)/" OR source MATCHES "_bench\\.cpp$" OR source MATCHES "^[^/]+$")
    continue()  # tests, fuzz targets, benchmarks, and main.cpp, main_parts.* and bench_session.h
  endif()
  string(REGEX MATCH "^[^/]+" folder ${source})
  if(folder IN_LIST neutral_folders)
    continue()
  endif()
  get_filename_component(stem ${source} NAME_WE)
  kind_of(${folder} ${stem} kind)
  file(STRINGS ${APP}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    string(FIND "${included}" "/" slash)
    if(slash EQUAL -1)
      list(APPEND failures "${source}: \"${included}\" does not name its folder")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target_folder ${included})
    if(NOT EXISTS ${APP}/${target_folder} OR NOT EXISTS ${APP}/${included})
      continue()  # the platform, LINEPAK, the components' own include directories
    endif()
    get_filename_component(target_stem ${included} NAME_WE)
    kind_of(${target_folder} ${target_stem} target_kind)
    if(target_kind STREQUAL "neutral" OR target_kind STREQUAL "frame")
      if(target_kind STREQUAL "neutral" OR NOT kind STREQUAL "neutral")
        continue()
      endif()
    endif()
    if(target_kind STREQUAL "base")
      continue()
    endif()
    # What is left is a feature header (a part, a window or a feature's own logic).
    if(kind STREQUAL "feature" AND target_folder STREQUAL folder)
      continue()
    endif()
    list(APPEND failures "${source}: \"${included}\" is ${target_folder}'s own, which a ${kind} file may not include")
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that run the wrong way:\n  ${text}")
endif()
