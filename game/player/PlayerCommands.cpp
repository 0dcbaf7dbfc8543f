/*
 * Registers the teleport command and two members of the state report, "player" and "input". The
 * report members are callbacks that look up the current player and input each time they run, so
 * they answer null when there is none. Teleport checks the player's state and all the coordinates
 * before it moves anything.
 */
#include "game/player/PlayerCommands.h"

#include <cmath>
#include <cstdio>

#include "engine/console/CommandRegistry.h"
#include "engine/console/ConsoleSettings.h"
#include "engine/input/Input.h"
#include "engine/runtime/Rounding.h"
#include "game/core/Interaction.h"
#include "game/core/SaveContainers.h"
#include "game/player/FirstPersonController.h"
#include "game/player/KeyBindings.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// Widened to double before rounding, so the report prints short decimals and not a float's long
// tail.
double Round(float v, int decimals) { return tw::RoundHalfEven(double(v), decimals); }

// The heading about the world's up axis, 0..360 degrees.
float Yaw(const tw::Transform& t) {
  // Adding a full turn before the remainder brings negative headings into range: -90 becomes 270,
  // and 360 becomes 0.
  float yaw = t.Rotation().EulerAngles().y;
  return std::fmod(yaw + 360.0f, 360.0f);
}

// What the active mode works with: the object under its hands (a carried box, the checkout).
tw::GameObject* ModeObject(const PlayerInteraction& player) {
  if (!player.InInteraction()) return nullptr;
  for (Interaction* mode : player.Interactions()) {
    // The first enabled mode whose interactable is a component decides. One that is no component
    // is passed over, and the search goes on.
    if (!mode->Enable()) continue;
    if (auto* owner = dynamic_cast<tw::Component*>(mode->Interactable())) return owner->GetGameObject();
  }
  return nullptr;
}

// As the day's end puts the player at its reset spot: the character moves with its transform.
CommandResult Teleport(const CommandArgs& args) {
  PlayerController* player = PlayerController::Instance();
  if (!player) return CommandResult::Fail("there is no player in this scene");
  // Enabled is false between the day's end and the next day, and after EnableController(false).
  if (!player->Enabled) return CommandResult::Fail("the player is held still by a screen now");
  if (PlayerInteraction* interaction = PlayerInteraction::Instance(); interaction && interaction->InInteraction())
    return CommandResult::Fail("the player is busy with something; finish that first");
  double limit = tw::ConsoleSettings::Current().Limit("player.teleport", 500);
  tw::Vec3 to{float(args.Number(0)), float(args.Number(1)), float(args.Number(2))};
  // Each axis is tested by itself, so the limit bounds a box and not a distance. All three are
  // checked before the move, so a refusal leaves the player in place.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(args.Number(size_t(i))) > limit) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%g", limit);
      return CommandResult::Fail("'" + args.Text(size_t(i)) + "' is out of range (at most " + buffer + " m from the middle)");
    }
  tw::Transform& t = player->GetTransform();
  // Without YAW the rotation is kept. With it the whole rotation is replaced, leaving no pitch or
  // roll.
  if (args.Has(3))
    t.SetPositionAndRotation(to, tw::Quat::Euler(0, float(args.Number(3)), 0));
  else
    t.SetPosition(to);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "the player is at %.2f %.2f %.2f facing %.0f", double(to.x), double(to.y),
                double(to.z), double(Yaw(t)));
  return CommandResult::Done({buffer});
}

// What is in the player's hands: its name, where it is, and the hologram ("off" while it is
// carried, "green" or "red" while it is out).
Json Carried() {
  PlayerObjectHolder* holder = PlayerObjectHolder::Instance();
  // The null pointer turns into a JSON null, which the report shows as "carried" when the hands
  // are empty.
  if (!holder || !holder->Carrying()) return nullptr;
  tw::GameObject* object = holder->CurrentObject();
  tw::Vec3 p = object->GetTransform().Position();
  std::string hologram = "off";
  if (holder->PlacingModeOn()) {
    IPlacingMode* placing = holder->CurrentPlacingMode();
    // Red also covers placing mode being on with no current placing mode to ask.
    hologram = placing && placing->HologramColor() == IPlacingMode::kFree ? "green" : "red";
  }
  Json j = Json::object();
  j["object"] = object->Name;
  j["position"] = {Round(p.x, 2), Round(p.y, 2), Round(p.z, 2)};
  j["hologram"] = hologram;
  return j;
}

}  // namespace

void RegisterPlayerCommands(tw::CommandRegistry& registry) {
  registry.Register("player.teleport", "puts the player at a spot (metres), facing YAW degrees if given",
                    {CommandArg::Number("X"), CommandArg::Number("Y"), CommandArg::Number("Z"), CommandArg::Number("YAW", true)},
                    Teleport);

  // The members are written in the order they are set here, because Json is the ordered variant.
  registry.AddStateMember("player", []() -> Json {
    PlayerController* player = PlayerController::Instance();
    if (!player) return nullptr;
    const tw::Transform& t = player->GetTransform();
    tw::Vec3 p = t.Position();
    Json j = Json::object();
    j["position"] = {Round(p.x, 2), Round(p.y, 2), Round(p.z, 2)};
    j["yaw"] = Round(Yaw(t), 1);
    j["controls"] = player->Enabled;
    tw::GameObject* held = nullptr;
    if (PlayerInteraction* interaction = PlayerInteraction::Instance()) held = ModeObject(*interaction);
    // The active mode's object, which can be a checkout; "carried" comes from the object holder
    // instead, so the two may differ.
    j["held"] = held ? Json(held->Name) : Json(nullptr);
    j["carried"] = Carried();
    return j;
  });
  // Where the last input came from, the controllers connected, and what the player rebound.
  registry.AddStateMember("input", []() -> Json {
    tw::Input* input = tw::Input::Current();
    if (!input) return nullptr;
    // A scratch container: StoreBindings fills it with just the bindings that differ from the
    // defaults, and the player's own settings are not touched.
    SettingsContainer changed;
    StoreBindings(changed);
    Json j = Json::object();
    // A controller used last wins over touch mode, and the keyboard is what remains.
    j["device"] = input->LastDevice() == tw::InputDevice::PAD ? "controller" : input->TouchMode() ? "touch" : "keyboard";
    j["controllers"] = input->PadsConnected();
    j["rebound"] = {{"keys", Json(changed.KeyBindings)}, {"buttons", Json(changed.PadBindings)}};
    return j;
  });
}

}  // namespace tillwick
