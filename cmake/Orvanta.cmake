# Shared helpers for the project's targets.

set(ORV_PCH_HEADER "${CMAKE_SOURCE_DIR}/cmake/pch.h")

# Collects the C++ sources and headers below DIR (recursively) into VAR.
function(orv_collect_sources VAR DIR)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${DIR}/*.cpp" "${DIR}/*.h")
    set(${VAR} ${found} PARENT_SCOPE)
endfunction()

# Gives TARGET the shared precompiled header.
function(orv_use_pch TARGET)
    target_precompile_headers(${TARGET} PRIVATE "${ORV_PCH_HEADER}")
endfunction()

# Gives TARGET the precompiled header for widget code.
function(orv_use_gui_pch TARGET)
    target_precompile_headers(${TARGET} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch_gui.h")
endfunction()

# Collects every target defined in DIR and the folders below it into VAR.
function(orv_targets_below VAR DIR)
    get_property(targets DIRECTORY "${DIR}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${DIR}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        orv_targets_below(below "${subdir}")
        list(APPEND targets ${below})
    endforeach()
    set(${VAR} ${targets} PARENT_SCOPE)
endfunction()

# A target's moc step (CMake's AUTOMOC under Ninja) runs again when one of its sources or their headers
# changes, but not when the target gains a source: a new Q_OBJECT header that the folder globs
# pick up at the next configure would never be moc'ed, and the link would miss its meta-object.
# So each configure compares every moc'ed target's sources with those of the configure before
# and, for a target whose list changed, removes its moc step's stamp (<target>_autogen/timestamp):
# that step alone runs again (and regenerates only what changed). An unchanged tree keeps every
# stamp and builds nothing.
function(orv_moc_new_sources)
    orv_targets_below(targets "${CMAKE_SOURCE_DIR}")
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(NOT automoc)
            continue()
        endif()
        get_target_property(binary_dir ${target} BINARY_DIR)
        get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
        if(NOT autogen_dir)
            set(autogen_dir "${binary_dir}/${target}_autogen")
        endif()
        get_target_property(sources ${target} SOURCES)
        list(JOIN sources "\n" sources)
        set(list_file "${binary_dir}/CMakeFiles/${target}.dir/moc-sources.txt")
        set(previous "")
        if(EXISTS "${list_file}")
            file(READ "${list_file}" previous)
        endif()
        if(NOT previous STREQUAL sources)
            file(REMOVE "${autogen_dir}/timestamp")
            file(WRITE "${list_file}" "${sources}")
        endif()
    endforeach()
endfunction()
