#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

#include "platform/services/Log.h"

namespace eng {
namespace {

// The pointer types follow curl's own declarations: a mismatch does not compile.
static_assert(std::is_same_v<decltype(&curl_easy_init), CurlLibrary::EasyInit>);
static_assert(std::is_same_v<decltype(&curl_easy_cleanup), CurlLibrary::EasyCleanup>);
static_assert(std::is_same_v<decltype(&curl_easy_setopt), CurlLibrary::EasySetopt>);
static_assert(std::is_same_v<decltype(&curl_easy_perform), CurlLibrary::EasyPerform>);
static_assert(std::is_same_v<decltype(&curl_easy_getinfo), CurlLibrary::EasyGetinfo>);
static_assert(std::is_same_v<decltype(&curl_easy_strerror), CurlLibrary::EasyStrerror>);
static_assert(std::is_same_v<decltype(&curl_mime_init), CurlLibrary::MimeInit>);
static_assert(std::is_same_v<decltype(&curl_mime_free), CurlLibrary::MimeFree>);
static_assert(std::is_same_v<decltype(&curl_mime_addpart), CurlLibrary::MimeAddpart>);
static_assert(std::is_same_v<decltype(&curl_mime_name), CurlLibrary::MimeName>);
static_assert(std::is_same_v<decltype(&curl_mime_data), CurlLibrary::MimeData>);

using GlobalInit = CURLcode (*)(long);
static_assert(std::is_same_v<decltype(&curl_global_init), GlobalInit>);

std::once_flag globalInit;

const char* lastError() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}

template <class F>
bool resolve(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

}  // namespace

CurlLibrary::CurlLibrary(const char* file) {
    // Never unmapped: curl's global state and its TLS library's exit handlers outlive us.
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_ && resolveAll()) return;
    error_ = std::string("the HTTP library could not be loaded: ") + lastError();
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    Log::error(error_ + "; the game goes on without the network");
}

CurlLibrary::~CurlLibrary() {
    if (handle_) dlclose(handle_);
}

bool CurlLibrary::resolveAll() {
    GlobalInit init = nullptr;
    if (!(resolve(handle_, "curl_global_init", init) &&
          resolve(handle_, "curl_easy_init", easyInit) &&
          resolve(handle_, "curl_easy_cleanup", easyCleanup) &&
          resolve(handle_, "curl_easy_setopt", easySetopt) &&
          resolve(handle_, "curl_easy_perform", easyPerform) &&
          resolve(handle_, "curl_easy_getinfo", easyGetinfo) &&
          resolve(handle_, "curl_easy_strerror", easyStrerror) &&
          resolve(handle_, "curl_mime_init", mimeInit) &&
          resolve(handle_, "curl_mime_free", mimeFree) &&
          resolve(handle_, "curl_mime_addpart", mimeAddpart) &&
          resolve(handle_, "curl_mime_name", mimeName) &&
          resolve(handle_, "curl_mime_data", mimeData))) {
        return false;
    }
    std::call_once(globalInit, [init] { init(CURL_GLOBAL_DEFAULT); });
    return true;
}

}  // namespace eng
