#include "game/days/FinishDayInput.h"

#include <optional>

#include "game/player/PlayerInteraction.h"

namespace tillwick {

namespace {
struct Registration {
  const void* Owner = nullptr;
  std::optional<FinishDayInput> Input;
};
Registration& Current_() {
  static Registration r;
  return r;
}
}  // namespace

const FinishDayInput* FinishDayInput::Current() {
  auto& r = Current_();
  if (r.Input) return &*r.Input;
  PlayerInteraction* player = PlayerInteraction::Instance();
  if (!player || !player->IsActiveAndEnabled()) return nullptr;
  static FinishDayInput fromPlayer;
  fromPlayer.OnFinishDay = &player->onFinishDay;
  fromPlayer.OnDisable = &player->onDisable;
  fromPlayer.InInteraction = [player] { return player->InInteraction(); };
  return &fromPlayer;
}

void FinishDayInput::Register(const void* owner, FinishDayInput input) {
  auto& r = Current_();
  r.Owner = owner;
  r.Input = std::move(input);
  Changed().Invoke();
}

void FinishDayInput::Unregister(const void* owner) {
  auto& r = Current_();
  if (r.Owner != owner || !r.Input) return;
  if (r.Input->OnDisable) r.Input->OnDisable->Invoke();
  r.Owner = nullptr;
  r.Input.reset();
  Changed().Invoke();
}

tw::Event<>& FinishDayInput::Changed() {
  static tw::Event<> e;
  return e;
}

}  // namespace tillwick
