# The web build's libraries: imported targets under the names the native build's
# packages give, made from the folders scripts/web-libs.sh built into its cache
# (FISH_WEB_LIBS names its list of folders).
if(NOT FISH_WEB_LIBS OR NOT EXISTS "${FISH_WEB_LIBS}")
  message(FATAL_ERROR "FISH_WEB_LIBS must name the list scripts/web-libs.sh writes (current.cmake)")
endif()
include("${FISH_WEB_LIBS}")
# libc++ 14 has coroutines only as <experimental/coroutine> (Runtime/Core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(fish_web_library target lib)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${lib}")
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()

fish_web_library(SDL2::SDL2 "${FISH_WEB_SDL2}/lib/libSDL2.a" "${FISH_WEB_SDL2}/include/SDL2" "${FISH_WEB_SDL2}/include")
fish_web_library(fish_freetype "${FISH_WEB_FREETYPE}/lib/libfreetype.a" "${FISH_WEB_FREETYPE}/include/freetype2")
fish_web_library(SDL2_ttf::SDL2_ttf "${FISH_WEB_SDL2_TTF}/lib/libSDL2_ttf.a" "${FISH_WEB_SDL2_TTF}/include/SDL2")
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE fish_freetype SDL2::SDL2)
fish_web_library(box2d::box2d "${FISH_WEB_BOX2D}/lib/libbox2d.a" "${FISH_WEB_BOX2D}/include"
  "${CMAKE_SOURCE_DIR}/web/box2d")
target_compile_definitions(box2d::box2d INTERFACE B2_USER_SETTINGS)
fish_web_library(fmt::fmt "${FISH_WEB_FMT}/lib/libfmt.a" "${FISH_WEB_FMT}/include")
fish_web_library(fish_imgui "${FISH_WEB_IMGUI}/lib/libimgui.a" "${FISH_WEB_IMGUI}/include/imgui")
target_link_libraries(fish_imgui INTERFACE SDL2::SDL2)
fish_web_library(fish_stb "${FISH_WEB_STB}/lib/libstb.a" "${FISH_WEB_HEADERS}/stb")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${FISH_WEB_HEADERS}")
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${FISH_WEB_HEADERS}")
