#pragma once

#include <curl/curl.h>

#include <string>

namespace eng {

// libcurl, opened at run time by the HTTP client's first request: a game that sends none
// never loads it nor the two dozen TLS, compression and name-service libraries it brings
// in, and every other library's symbols are looked up faster without them.
class CurlLibrary {
  public:
    // Opens `file` (searched as the dynamic linker searches) and initialises curl once per
    // process. When it cannot, one error line is logged and loaded() is false.
    explicit CurlLibrary(const char* file);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why it could not be loaded.
    const std::string& error() const { return error_; }

    using EasyInit = CURL* (*)();
    using EasyCleanup = void (*)(CURL*);
    using EasySetopt = CURLcode (*)(CURL*, CURLoption, ...);
    using EasyPerform = CURLcode (*)(CURL*);
    using EasyGetinfo = CURLcode (*)(CURL*, CURLINFO, ...);
    using EasyStrerror = const char* (*)(CURLcode);
    using MimeInit = curl_mime* (*)(CURL*);
    using MimeFree = void (*)(curl_mime*);
    using MimeAddpart = curl_mimepart* (*)(curl_mime*);
    using MimeName = CURLcode (*)(curl_mimepart*, const char*);
    using MimeData = CURLcode (*)(curl_mimepart*, const char*, std::size_t);

    // curl's functions of the same names, to be called only when loaded().
    EasyInit easyInit = nullptr;
    EasyCleanup easyCleanup = nullptr;
    EasySetopt easySetopt = nullptr;
    EasyPerform easyPerform = nullptr;
    EasyGetinfo easyGetinfo = nullptr;
    EasyStrerror easyStrerror = nullptr;
    MimeInit mimeInit = nullptr;
    MimeFree mimeFree = nullptr;
    MimeAddpart mimeAddpart = nullptr;
    MimeName mimeName = nullptr;
    MimeData mimeData = nullptr;

  private:
    bool resolveAll();

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace eng
