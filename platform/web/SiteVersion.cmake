# Stamps the service worker with a digest of what it caches, so a new build replaces the
# cached copy and an unchanged one keeps it.
set(digest "")
foreach(name probeta.js probeta.wasm probeta.data index.html manifest.webmanifest)
  file(SHA256 "${SITE}/${name}" one)
  string(APPEND digest "${one}")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING "${digest}" 0 16 version)
file(READ "${SITE}/service-worker.js" worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
file(WRITE "${SITE}/service-worker.js" "${worker}")
