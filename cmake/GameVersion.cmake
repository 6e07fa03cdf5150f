# Writes the game's version and the source revision it is built from into a header
# (VERSION, SOURCE, OUT), at every build, touching the header only when it changed: a
# kept replay names the build that recorded it, and another revision may play a level
# otherwise. Uncommitted changes read as the revision with "-dirty".
execute_process(COMMAND git describe --always --dirty --abbrev=12 WORKING_DIRECTORY "${SOURCE}"
  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT revision)
  set(revision "unknown")
endif()
set(text "#define FISH_GAME_VERSION \"${VERSION}+${revision}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
