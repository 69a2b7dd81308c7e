# The content builder's rules. Sources are named relative to content/, and a folder stands for the files in it.

set(CONTENT_SOURCES ${PROJECT_SOURCE_DIR}/content)
set(CONTENT_OUTPUT ${PROJECT_BINARY_DIR}/content)
set(EDITIONS_OUTPUT ${PROJECT_BINARY_DIR}/app)
set(LAST_PICTURE 19)
file(GLOB CONTENT_LOOK CONFIGURE_DEPENDS ${CONTENT_SOURCES}/look/*)

# The packs and pictures belong to a target of their own, so that making them does not wait for the program.
add_custom_target(packs)
add_custom_target(editions ALL)

function(resolve_content result)
    set(files)
    foreach(source ${ARGN})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CONTENT_SOURCES})
        if(NOT source MATCHES "\\.[a-z]+$")
            file(GLOB source LIST_DIRECTORIES false CONFIGURE_DEPENDS ${source}/*)
        endif()
        list(APPEND files ${source})
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# run_builder(command output [TO where] [ARGUMENTS ...] [SOURCES ...]), with `output` below the content's build folder.
function(run_builder command output)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "TO" "ARGUMENTS;SOURCES")
    resolve_content(sources ${ARG_SOURCES})
    if(NOT ARG_TO)
        set(ARG_TO ${output})
    endif()
    # Sound and plain files do not depend on the look.
    set(look)
    if(sources MATCHES "\\.(svg|atlas|screen)(;|$)")
        set(look ${CONTENT_LOOK})
    endif()
    add_custom_command(OUTPUT ${CONTENT_OUTPUT}/${output}
        COMMAND jigsaw-content ${command} ${CONTENT_SOURCES} ${CONTENT_OUTPUT}/${ARG_TO} ${ARG_ARGUMENTS} ${sources}
        DEPENDS jigsaw-content ${CONTENT_SOURCES}/pictures.tsv ${look} ${sources}
        COMMENT "Making ${output}"
        VERBATIM)
    if(NOT command STREQUAL "embed")
        target_sources(packs PRIVATE ${CONTENT_OUTPUT}/${output})
    endif()
endfunction()

# add_pack(folder/name.pak sources...)
function(add_pack output)
    run_builder(pack ${output} SOURCES ${ARGN})
endfunction()

# Makes folder/name.png or folder/name.jpg from the drawing of that name followed by ".svg".
function(add_drawing output)
    cmake_path(GET output PARENT_PATH folder)
    run_builder(files ${output} TO ./${folder} SOURCES ${output}.svg)
endfunction()

# Makes the library `namespace`_builtin, whose "builtin/`namespace`.h" hands out the converted sources by name.
function(add_builtin_library namespace)
    set(headers ${CONTENT_OUTPUT}/include/${namespace})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/BuiltIn.h.in ${headers}/builtin/${namespace}.h)
    run_builder(embed builtin/${namespace}.cpp ARGUMENTS ${namespace} SOURCES ${ARGN})
    add_library(${namespace}_builtin STATIC ${CONTENT_OUTPUT}/builtin/${namespace}.cpp)
    target_include_directories(${namespace}_builtin PUBLIC ${headers})
    target_link_libraries(${namespace}_builtin PUBLIC runtime)
endfunction()

# Copies `file`, which may be a source, to `name` below the edition's folder.
function(ship_as edition name file)
    if(NOT file MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CONTENT_SOURCES})
    endif()
    set(copy ${EDITIONS_OUTPUT}/${edition}/${name})
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
        DEPENDS ${file}
        COMMENT "Shipping ${edition}/${name}"
        VERBATIM)
    target_sources(edition_${edition} PRIVATE ${copy})
endfunction()

# Copies built files into a folder of the edition ("." for its top): ship(edition folder outputs...).
function(ship edition folder)
    list(TRANSFORM ARGN PREPEND ${CONTENT_OUTPUT}/)
    ship_sources(${edition} ${folder} ${ARGN})
endfunction()

# The same for sources that are shipped as they are.
function(ship_sources edition folder)
    resolve_content(files ${ARGN})
    foreach(file ${files})
        cmake_path(GET file FILENAME name)
        cmake_path(SET name NORMALIZE ${folder}/${name})
        ship_as(${edition} ${name} ${file})
    endforeach()
endfunction()

# Offers built packs of the game, with their index, in the folder that the host asks for its daily update.
function(ship_daily_update edition folder)
    set(files)
    foreach(pack ${ARGN})
        cmake_path(GET pack FILENAME name)
        ship_as(${edition} ${folder}/jigsaw_${name} ${CONTENT_OUTPUT}/${pack})
        list(APPEND files ${EDITIONS_OUTPUT}/${edition}/${folder}/jigsaw_${name})
    endforeach()
    set(index ${EDITIONS_OUTPUT}/${edition}/${folder}/index.xml)
    set(script ${PROJECT_SOURCE_DIR}/cmake/DailyIndex.cmake)
    add_custom_command(OUTPUT ${index}
        COMMAND ${CMAKE_COMMAND} -DINDEX=${index} "-DFILES=${files}" -P ${script}
        DEPENDS ${files} ${script}
        VERBATIM)
    target_sources(edition_${edition} PRIVATE ${index})
endfunction()

# Makes the application folder app/`name` from the files of editions/`name`, the game and its packs:
# add_edition(name landscape|portrait [PICTURES packs that replace the still ones of the same name...]).
function(add_edition name orientation)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "PICTURES")
    add_custom_target(edition_${name})
    add_dependencies(edition_${name} packs)
    add_dependencies(editions edition_${name})

    ship_sources(${name} . editions/${name})
    ship_as(${name} game.so $<TARGET_FILE:game>)
    ship(${name} . CREDITS.txt icon.png)
    ship(${name} jigsaw shared.pak sounds.pak particles.pak ${orientation}/menu.pak ${ARG_PICTURES})
    foreach(number RANGE ${LAST_PICTURE})
        if(NOT ARG_PICTURES MATCHES "/${number}\\.pak")
            ship(${name} jigsaw ${orientation}/${number}.pak)
        endif()
    endforeach()
endfunction()
