# Every flag the command line accepts (each quoted flag of CommandLine.cpp) is in the man page
# and in the README; the man page names no flag the program lacks; and, where groff is
# installed, the page renders without a warning. Run by ctest with -DCOMMAND_LINE=...
# -DMAN_PAGE=... (the configured page) -DREADME=... [-DGROFF=...]
cmake_minimum_required(VERSION 3.22)
file(READ "${COMMAND_LINE}" source)
string(REGEX MATCHALL "\"(--[a-z]+(-[a-z]+)*|-[a-z])\"" quoted "${source}")
string(REPLACE "\"" "" flags "${quoted}")
list(REMOVE_DUPLICATES flags)
list(LENGTH flags count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} flags found in ${COMMAND_LINE}: ${flags}")
endif()

# The page as text: roff's escaped hyphens and font changes taken out.
file(READ "${MAN_PAGE}" page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX REPLACE "\\\\f[BIPR]" "" page "${page}")
file(READ "${README}" readme)

set(faults "")
foreach(flag IN LISTS flags)
  foreach(doc IN ITEMS page readme)
    # The flag as a whole word: "--level" is not found in "--levels".
    if(NOT "${${doc}}" MATCHES "(^|[^-a-zA-Z])${flag}($|[^-a-zA-Z])")
      string(APPEND faults "\n  ${flag} is missing from the ${doc}")
    endif()
  endforeach()
endforeach()
string(REGEX MATCHALL "--[a-z]+(-[a-z]+)*" named "${page}")
list(REMOVE_DUPLICATES named)
foreach(flag IN LISTS named)
  if(NOT flag IN_LIST flags)
    string(APPEND faults "\n  the man page names ${flag}, which the program does not accept")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "the man page and the README do not match the command line:${faults}")
endif()

if(GROFF)
  execute_process(COMMAND ${GROFF} -man -ww -z "${MAN_PAGE}"
                  RESULT_VARIABLE code ERROR_VARIABLE warnings)
  if(NOT code EQUAL 0 OR warnings)
    message(FATAL_ERROR "groff warns on ${MAN_PAGE}:\n${warnings}")
  endif()
endif()
