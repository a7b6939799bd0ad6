// A stand-in for an older libcurl: the real one, except that it refuses the options that
// restrict protocols, as a library built before them does.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

namespace {

void* real() {
    static void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <class F>
F function(const char* name) {
    return reinterpret_cast<F>(dlsym(real(), name));
}

}  // namespace

// curl declares these with an enum before the "...": Clang warns that va_start on it is
// undefined, though every ABI passes that enum as the int it promotes to.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

CURLcode curl_global_init(long flags) {
    return function<CURLcode (*)(long)>("curl_global_init")(flags);
}
CURL* curl_easy_init() {
    return function<CURL* (*)()>("curl_easy_init")();
}
void curl_easy_cleanup(CURL* c) {
    function<void (*)(CURL*)>("curl_easy_cleanup")(c);
}
CURLcode curl_easy_perform(CURL* c) {
    return function<CURLcode (*)(CURL*)>("curl_easy_perform")(c);
}
const char* curl_easy_strerror(CURLcode code) {
    return function<const char* (*)(CURLcode)>("curl_easy_strerror")(code);
}
curl_mime* curl_mime_init(CURL* c) {
    return function<curl_mime* (*)(CURL*)>("curl_mime_init")(c);
}
void curl_mime_free(curl_mime* m) {
    function<void (*)(curl_mime*)>("curl_mime_free")(m);
}
curl_mimepart* curl_mime_addpart(curl_mime* m) {
    return function<curl_mimepart* (*)(curl_mime*)>("curl_mime_addpart")(m);
}
CURLcode curl_mime_name(curl_mimepart* p, const char* name) {
    return function<CURLcode (*)(curl_mimepart*, const char*)>("curl_mime_name")(p, name);
}
CURLcode curl_mime_data(curl_mimepart* p, const char* data, size_t size) {
    return function<CURLcode (*)(curl_mimepart*, const char*, size_t)>("curl_mime_data")(p, data,
                                                                                         size);
}
CURLcode curl_easy_getinfo(CURL* c, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return function<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo")(c, info, out);
}
CURLcode curl_easy_setopt(CURL* c, CURLoption option, ...) {
    if (option == CURLOPT_PROTOCOLS_STR || option == CURLOPT_REDIR_PROTOCOLS_STR) {
        return CURLE_UNKNOWN_OPTION;
    }
    auto setopt = function<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    va_list args;
    va_start(args, option);
    // Options below the object range take a long, the rest a pointer (no off_t is used).
    CURLcode code = option < CURLOPTTYPE_OBJECTPOINT ? setopt(c, option, va_arg(args, long))
                                                     : setopt(c, option, va_arg(args, void*));
    va_end(args);
    return code;
}
}
