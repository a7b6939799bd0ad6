# Writes FILE.br and FILE.gz beside each file of the site that compresses, so a server that
# sends precompressed copies (tools/serve.py) ships a third of the bytes. Pictures in PNG are
# compressed already.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${SITE}/*")
foreach(file ${files})
  if(file MATCHES "\\.(br|gz|png)$" OR file MATCHES "/test-scripts/")
    continue()
  endif()
  execute_process(COMMAND "${BROTLI}" --best --force --keep "${file}" RESULT_VARIABLE failed)
  if(NOT failed)
    execute_process(COMMAND "${GZIP}" -9 --no-name --force --keep "${file}"
                    RESULT_VARIABLE failed)
  endif()
  if(failed)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endforeach()
