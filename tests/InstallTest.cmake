# Builds the game from a copy of the source tree, installs it into a scratch prefix, removes
# the copy and its build, and starts the installed game: it must find everything it needs
# under the prefix. Run by ctest with -DSOURCE=... -DWORK=... -DCOMPILER=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}/src"
     PATTERN ".git" EXCLUDE PATTERN "build*" EXCLUDE)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} -S "${WORK}/src" -B "${WORK}/build" -DCMAKE_BUILD_TYPE=Debug
    -DCMAKE_CXX_COMPILER=${COMPILER} -DPROBETA_BENCH=OFF -DPROBETA_SDL=OFF)
run(${CMAKE_COMMAND} --build "${WORK}/build" --target probeta -j4)
run(${CMAKE_COMMAND} --install "${WORK}/build" --prefix "${WORK}/prefix")
file(REMOVE_RECURSE "${WORK}/src" "${WORK}/build")

if(NOT EXISTS "${WORK}/prefix/share/probeta/scenes/Menu.json")
  message(FATAL_ERROR "the data was not installed under share/probeta")
endif()
run("${WORK}/prefix/bin/probeta" --headless --frames 30 --profile-dir "${WORK}/profile"
    --dump "${WORK}/tree.json")
file(READ "${WORK}/tree.json" tree)
string(JSON scene GET "${tree}" scene)
if(NOT scene STREQUAL "Menu")
  message(FATAL_ERROR "the installed game did not start the menu: ${scene}")
endif()
file(REMOVE_RECURSE "${WORK}")
