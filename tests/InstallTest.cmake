# Builds the game from a copy of the source tree, installs it into a scratch prefix in each
# layout (the default one and Debian's games layout), removes the copy and its build, and
# starts each installed game: it must find everything it needs under its prefix. Run by ctest
# with -DSOURCE=... -DWORK=... -DCOMPILER=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}/src"
     PATTERN ".git" EXCLUDE PATTERN "build" EXCLUDE PATTERN "build-*" EXCLUDE
     PATTERN "dist" EXCLUDE)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# layout: name, binary folder, data folder (both relative to the prefix).
set(layouts "default|bin|share/probeta" "games|games|share/games/probeta")
foreach(layout IN LISTS layouts)
  string(REPLACE "|" ";" layout "${layout}")
  list(GET layout 0 name)
  list(GET layout 1 bindir)
  list(GET layout 2 datadir)
  # One build folder: the second layout rebuilds only the app library and relinks. Debian's
  # build type: no optimisation and no debug information, the smallest build on disk.
  run(${CMAKE_COMMAND} -S "${WORK}/src" -B "${WORK}/build" -DCMAKE_BUILD_TYPE=None
      -DCMAKE_CXX_COMPILER=${COMPILER} -DPROBETA_BENCH=OFF -DPROBETA_SDL=OFF
      -DPROBETA_INSTALL_BINDIR=${bindir} -DPROBETA_INSTALL_DATADIR=${datadir})
  run(${CMAKE_COMMAND} --build "${WORK}/build" --target probeta -j4)
  run(${CMAKE_COMMAND} --install "${WORK}/build" --prefix "${WORK}/${name}")
endforeach()
file(REMOVE_RECURSE "${WORK}/src" "${WORK}/build")

foreach(layout IN LISTS layouts)
  string(REPLACE "|" ";" layout "${layout}")
  list(GET layout 0 name)
  list(GET layout 1 bindir)
  list(GET layout 2 datadir)
  if(NOT EXISTS "${WORK}/${name}/${datadir}/scenes/Menu.json")
    message(FATAL_ERROR "${name} layout: the data was not installed under ${datadir}")
  endif()
  run("${WORK}/${name}/${bindir}/probeta" --headless --frames 30 --profile-dir "${WORK}/profile"
      --dump "${WORK}/tree.json")
  file(READ "${WORK}/tree.json" tree)
  string(JSON scene GET "${tree}" scene)
  if(NOT scene STREQUAL "Menu")
    message(FATAL_ERROR "${name} layout: the installed game did not start the menu: ${scene}")
  endif()
  file(REMOVE "${WORK}/tree.json")
endforeach()
file(REMOVE_RECURSE "${WORK}")
