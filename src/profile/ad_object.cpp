/*
 * Forwards loads and shows to the ads service for one format and remembers how to undo each
 * listener it added. Create picks the service and format that the other calls use. Release runs
 * the stored removers and returns the object to its empty state.
 */
#include "profile/ad_object.h"

void AdObject::Create(engine::AdFormat format) {
  Release();
  sdk_ = &engine::AdsSdk::Current();
  format_ = format;
}

void AdObject::Release() {
  for (auto& remove : removers_) remove();
  removers_.clear();
  sdk_ = nullptr;
}

void AdObject::Load(const std::string& unitId) const {
  if (sdk_) sdk_->Load(format_, unitId);
}

bool AdObject::IsLoaded() const { return sdk_ && sdk_->IsLoaded(format_); }

void AdObject::Show() const {
  if (sdk_) sdk_->Show(format_);
}

template <class N, class F>
void AdObject::Listen(N engine::AdEvents::*event, F listener) {
  // Without a prior Create the listener is dropped, not kept for later.
  if (!sdk_) return;
  N& list = sdk_->events(format_).*event;
  int id = list.Add(std::move(listener));
  // The remover holds a reference to a list reached through the service, so it has to run while
  // that list still exists.
  removers_.push_back([&list, id] { list.Remove(id); });
}

void AdObject::OnLoaded(std::function<void()> l) { Listen(&engine::AdEvents::loaded, std::move(l)); }
void AdObject::OnFailedToLoad(std::function<void(const std::string&)> l) {
  Listen(&engine::AdEvents::failedToLoad, std::move(l));
}
void AdObject::OnOpening(std::function<void()> l) { Listen(&engine::AdEvents::opening, std::move(l)); }
void AdObject::OnClosed(std::function<void()> l) { Listen(&engine::AdEvents::closed, std::move(l)); }
void AdObject::OnLeftApplication(std::function<void()> l) { Listen(&engine::AdEvents::leftApplication, std::move(l)); }
void AdObject::OnRewarded(std::function<void(const std::string&, double)> l) {
  Listen(&engine::AdEvents::rewarded, std::move(l));
}
