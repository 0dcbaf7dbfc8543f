#include "engine/runtime/Screen.h"

#include <algorithm>

namespace tw {

namespace {
std::unique_ptr<ScreenSystem>& Backend() {
  static std::unique_ptr<ScreenSystem> screen;
  if (!screen) screen = std::make_unique<HeadlessScreen>();
  return screen;
}
}  // namespace

void ScreenSystem::SetQualityLevels(std::vector<QualityLevel> levels) {
  if (levels.empty()) levels.push_back(QualityLevel{"Default", 8});
  m_Levels = std::move(levels);
  m_Quality = std::clamp(m_Quality, 0, int(m_Levels.size()) - 1);
}

void ScreenSystem::SetQuality(int index) {
  m_Quality = std::clamp(index, 0, int(m_Levels.size()) - 1);
  ApplyQuality(m_Levels[size_t(m_Quality)]);
}

ScreenSystem& Screen::Get() { return *Backend(); }

void Screen::SetBackend(std::unique_ptr<ScreenSystem> screen) {
  auto& current = Backend();
  std::vector<QualityLevel> levels = current->QualityLevels();
  int quality = current->Quality();
  current = screen ? std::move(screen) : std::make_unique<HeadlessScreen>();
  current->SetQualityLevels(std::move(levels));
  current->SetQuality(quality);
}

HeadlessScreen* Screen::Headless() { return dynamic_cast<HeadlessScreen*>(Backend().get()); }

void Screen::Reset() { Backend() = std::make_unique<HeadlessScreen>(); }

}  // namespace tw
