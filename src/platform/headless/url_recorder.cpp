/*
 * Collects opened links through a handler that captures this, so the destructor must unset it
 * before the list is gone.
 */
#include "platform/headless/url_recorder.h"

#include "engine/url.h"

namespace platform {

UrlRecorder::UrlRecorder() {
  engine::Application::SetUrlHandler([this](const std::string& url) { opened_.push_back(url); });
}

UrlRecorder::~UrlRecorder() { engine::Application::SetUrlHandler(nullptr); }

}  // namespace platform
