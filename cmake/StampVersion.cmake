# Writes the version header the game shows: the git description of the checkout (tag without its
# "v", commits past it, hash, "-dirty") when built from git, else the project version. Run at
# every build in script mode:
#   cmake -DSOURCE_DIR=... -DPROJECT_VERSION=... -DOUTPUT=... -P StampVersion.cmake
# The header is rewritten only when the text changes, so an unchanged version rebuilds nothing.
set(version "${PROJECT_VERSION}")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C "${SOURCE_DIR}" describe --tags --dirty --match "v[0-9]*"
    OUTPUT_VARIABLE described RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT failed)
    string(REGEX REPLACE "^v" "" version "${described}")
  else()
    # No release tag yet: the project version with the commit it was built from.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C "${SOURCE_DIR}" describe --always --dirty
      OUTPUT_VARIABLE commit RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed AND commit)
      set(version "${PROJECT_VERSION}-g${commit}")
    endif()
  endif()
endif()

set(text "#pragma once\n// The version this build stamps; written by cmake/StampVersion.cmake.\n#define TG_VERSION \"${version}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
