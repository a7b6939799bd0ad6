#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Backend.h"
#include "platform/core/FrameDriver.h"
#include "platform/net/HttpClient.h"
#include "platform/services/FilePreferenceStore.h"

namespace eng {
class ResourceStore;
}

#include "app/CommandLine.h"

// The desktop front end unless --headless (or the build has none): the headless one. Null,
// with a log line, when a window was asked for and none can be opened.
std::unique_ptr<eng::Backend> makeBackend(const CommandLine& cl, eng::ResourceStore& resources);

// The parts that differ between the desktop and the browser (no threads there: the profile
// is written inline and copied to the browser's database, HTTP is its fetch, and the
// browser calls the frames).
std::unique_ptr<eng::FilePreferenceStore> makePreferenceStore(const std::filesystem::path& file);
std::unique_ptr<eng::HttpClient> makeHttpClient(double timeLimit, std::size_t bodyLimit);
std::unique_ptr<eng::FrameDriver> makeFrameDriver();
