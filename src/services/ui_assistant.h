#pragma once
// The interface service: knows every panel and the authored pages that group them, switches
// pages (the page's panels show, the rest hide, each with its clip), shows or hides single
// panels by name, and remembers the way the player came: "previous page" goes back down that
// way, never round in a circle, and never back to a prompt once it is left.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/messages.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "services/panel.h"
#include "engine/world.h"

class UIAssistant : public engine::Component {
 public:
  struct Page {
    std::string name;
    std::vector<engine::Ref<Panel>> panels;           // shown with the page
    std::vector<engine::Ref<Panel>> ignoringPanels;  // left as they are
    std::string soundtrack = "-";                       // "-": leave the music alone
    bool defaultPage = false;                          // shown on the first frame
    bool prompt = false;  // asked once (a rating, the level's goal): never gone back to
  };

  static inline engine::PerWorld<UIAssistant*> main{nullptr};
  // Listeners come and go with their owners (Notification::Add(owner, fn)).
  static inline engine::PerWorld<engine::Notification<>> onScreenResize;
  static inline engine::PerWorld<engine::Notification<const std::string&>> onShowPage;
  // Whether a panel animates, once an interface has woken; empty before. Level loading waits
  // on it (Level::panelAnimating() is this).
  static inline engine::PerWorld<std::function<bool()>> panelAnimating;

  float timeScale = 1;
  std::vector<engine::Ref<engine::Object>> UImodules;  // further roots whose panels count too
  engine::Vec2 screenSize;
  std::vector<engine::Ref<Panel>> panels;
  std::vector<Page> pages;
  std::string currentPage;   // empty until a page is shown
  std::string previousPage;  // the page under the current one on the way back; empty at the bottom

  // Dropped (not queued) while any panel animates; the current page again does nothing.
  void ShowPage(const std::string& pageName, bool immediate = false);
  void SetPanelVisible(const std::string& panelName, bool visible, bool immediate = false);
  void HideAll();
  // Back to the page under the current one; at the bottom of the way, nothing.
  void ShowPreviousPage();
  const std::string& GetCurrentPage() const { return currentPage; }
  const Page* FindPage(const std::string& pageName) const;
  // Called each frame with whether an overlay that freezes play is up: game time stops under
  // it (the interface's clips run on real time) and goes on once it has gone.
  void SetPause(bool pause);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindPanels();
  void Show(const Page& page, bool immediate);
  bool panelsFound_ = false;
  bool paused_ = false;
  // The pages on the way to the current one, which is last. A page shown again cuts the
  // way back to it, so going back never leads round in a circle.
  std::vector<std::string> way_;
};
