#pragma once
// What a wrapper holds of one advertisement: the service it was made on and the listeners it
// added there. Making a new one drops the old one's listeners, as a discarded ad object
// raises no more events; without one, loads, shows and is-loaded questions do nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/ads.h"

class AdObject {
 public:
  // A new object of that format on the service in use, with no listeners yet.
  void Create(engine::AdFormat format);
  // Removes its listeners; there is no object afterwards. Call it before the service goes.
  void Release();
  explicit operator bool() const { return sdk_ != nullptr; }

  void Load(const std::string& unitId) const;
  bool IsLoaded() const;
  void Show() const;

  void OnLoaded(std::function<void()> listener);
  void OnFailedToLoad(std::function<void(const std::string&)> listener);
  void OnOpening(std::function<void()> listener);
  void OnClosed(std::function<void()> listener);
  void OnLeftApplication(std::function<void()> listener);
  void OnRewarded(std::function<void(const std::string&, double)> listener);  // type, amount

 private:
  template <class N, class F>
  void Listen(N engine::AdEvents::*event, F listener);

  engine::AdsSdk* sdk_ = nullptr;
  engine::AdFormat format_ = engine::AdFormat::Banner;
  std::vector<std::function<void()>> removers_;  // one per listener added
};
