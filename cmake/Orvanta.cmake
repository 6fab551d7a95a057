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
