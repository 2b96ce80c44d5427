# Script mode (cmake -DSOURCE_DIR=... -DOUTPUT=... -P Revision.cmake): writes OUTPUT, a header
# that defines INLAY_REVISION as the git revision of SOURCE_DIR ("abc1234", "abc1234-dirty",
# or a tag description), or "unknown" when SOURCE_DIR is not the top of a git checkout, as in
# a source tarball, even one unpacked inside some other repository. OUTPUT is rewritten only
# when the revision changes, so that an unchanged checkout rebuilds nothing.
set(revision "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  # A checkout owned by another user (a root build of a player's copy) is still read.
  set(git ${GIT_EXECUTABLE} -c safe.directory=* -C "${SOURCE_DIR}")
  execute_process(COMMAND ${git} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND ${git} describe --tags --always --dirty
                      OUTPUT_VARIABLE described RESULT_VARIABLE failed
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND described)
        set(revision "${described}")
      endif()
    endif()
  endif()
endif()

set(header "#pragma once\n#define INLAY_REVISION \"${revision}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
