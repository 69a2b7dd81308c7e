# Sets `result` to every C++ source at or below the given folders.
function(collect_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Lets `target`, and whatever links it, include the current folder's headers as "folder/Header.h".
# The include directory holds a link to this one folder alone, so including a layer that is not linked fails.
function(export_folder_headers target)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(directory ${PROJECT_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${directory})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${directory}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${directory})
endfunction()

# Makes the current folder a library: add_layer(name STATIC|OBJECT [EXCLUDE regex]).
function(add_layer name kind)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "EXCLUDE" "")
    collect_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${ARG_EXCLUDE})
    endif()
    add_library(${name} ${kind} ${sources})
    export_folder_headers(${name})
endfunction()

# Makes a loadable game module, name.so, that exports its entry point and nothing else.
function(add_game_module name)
    add_library(${name} MODULE ${ARGN})
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_libraries(${name} PRIVATE runtime)
    target_link_options(${name} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map)
endfunction()
