/*
 * Gives the console its box commands and adds three members to the state report. A command names a
 * loose box by its place in the inventory's list, and LooseBox turns that number into the live Box
 * that shares the record. The commands then go through the calls the game itself offers on Box,
 * BoxGenerator and PlayerInteraction. As several of those return nothing, Lid and Hold look at the
 * resulting state to tell success from refusal. The report functions give a JSON null when what
 * they report on is absent.
 */
#include "game/stock/BoxCommands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/console/CommandRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "game/core/ProductSO.h"
#include "game/player/PlayerInteraction.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/BoxInteraction.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// The largest order for one call: 50 passes, 51 is refused before any box is made.
constexpr int kMaxBoxes = 50;

// Boxes arrive as an order does: each a new full box, stacked upwards at the delivery point.
CommandResult Spawn(const CommandArgs& args) {
  BoxGenerator* generator = BoxGenerator::Instance();
  if (!generator) return CommandResult::Fail("there is no box generator in this scene");
  const ProductSO* product = PriceManager::FindProduct(int(args.Integer(0)));
  if (!product) return CommandResult::Fail("there is no product " + args.Text(0));
  long long count = args.Has(1) ? args.Integer(1) : 1;
  if (count < 1 || count > kMaxBoxes)
    return CommandResult::Fail("the count must be from 1 to " + std::to_string(kMaxBoxes));
  tw::Transform* point = Box::DeliveryPoint(generator->GetGameObject()->GetScene());
  if (!point) return CommandResult::Fail("this scene has no delivery point");
  BoxDimensions size = BoxSizeDimensions(product->GridLayoutInBox.boxSize);
  tw::Transform& at = *point;
  // Measured once, before the order adds to the stack; the loop does its own spacing from there.
  // With a base of 0.42 and boxes 0.3 high, they land at 0.42, 0.74 and 1.06 over the point.
  float base = Box::StackTop(at.Position());
  for (long long i = 0; i < count; ++i) {
    tw::Vec3 position = at.Position() + tw::Vec3{0, base + float(i) * (size.y + 0.02f), 0};
    Box* box = generator->SpawnBox(product, position, at.Rotation(), &generator->GetTransform());
    // Boxes made earlier in the loop stay in the store when a later one fails.
    if (!box) return CommandResult::Fail("no box of " + product->ProductName + " could be made");
    // Follows the spawn because Setup reads the pose for the record from the box's transform,
    // lists the record and fills in the purchased amount.
    box->Setup(product->ID, true);
  }
  return CommandResult::Done({std::to_string(count) + (count == 1 ? " box" : " boxes") + " of " +
                              product->ProductName + " at the delivery point"});
}

// The live box of the inventory's record number `index` (loose boxes, in record order).
Box* LooseBox(long long index, std::string& error) {
  InventoryManager* inventory = InventoryManager::Instance();
  BoxGenerator* generator = BoxGenerator::Instance();
  if (!inventory || !generator) {
    error = "there are no boxes in this scene";
    return nullptr;
  }
  const auto& records = inventory->BoxesList();
  // Checked while still signed, so a negative number is refused here instead of turning into a
  // huge index in the cast below.
  if (index < 0 || index >= (long long)records.size()) {
    error = "there is no box " + std::to_string(index) + " (the store has " + std::to_string(records.size()) + ")";
    return nullptr;
  }
  // The box is recognised by sharing the very same record object, not by equal contents, since two
  // boxes may hold the same product and count.
  for (Box* box : generator->GetGameObject()->GetScene()->FindObjectsOfType<Box>())
    if (box->Data() == records[size_t(index)]) return box;
  // Reached when the record is listed but no box found in the scene carries it.
  error = "box " + std::to_string(index) + " is not in the store";
  return nullptr;
}

// Opens or closes a box as the player's hands would (the lid's lock applies; force closes anyway).
CommandResult Lid(const CommandArgs& args, bool open) {
  std::string error;
  Box* box = LooseBox(args.Integer(0), error);
  if (!box) return CommandResult::Fail(error);
  // Asking for the state the lid is already in is an error, which also keeps the check after the
  // call meaningful.
  if (box->IsOpen() == open) return CommandResult::Fail(std::string("box ") + args.Text(0) + " is " + (open ? "open" : "closed") + " already");
  if (open)
    box->OpenBox();
  else
    box->CloseBox(args.Has(1) && args.Text(1) == "force");
  // OpenBox and an unforced CloseBox silently do nothing during the lid's 0.7 s lock, so an
  // unchanged state here means the lock refused the call.
  if (box->IsOpen() != open) return CommandResult::Fail("the lid of box " + args.Text(0) + " is still moving");
  return CommandResult::Done({"box " + args.Text(0) + (open ? " is open" : " is closed")});
}

// The player's box mode while it holds a box.
BoxInteraction* HoldingMode() {
  PlayerInteraction* player = PlayerInteraction::Instance();
  if (!player) return nullptr;
  // Modes of other types give null in the cast. The box mode counts when it is both enabled and
  // has a box, as either alone does not mean a held box.
  for (Interaction* mode : player->Interactions())
    if (auto* box = dynamic_cast<BoxInteraction*>(mode); box && box->Enable() && box->CurrentBox()) return box;
  return nullptr;
}

// Puts a loose box into the player's hands, as the crosshair's use on it does.
CommandResult Hold(const CommandArgs& args) {
  std::string error;
  Box* box = LooseBox(args.Integer(0), error);
  if (!box) return CommandResult::Fail(error);
  PlayerInteraction* player = PlayerInteraction::Instance();
  if (!player) return CommandResult::Fail("there is no player in this scene");
  // Tested before the current interactable is replaced, so a busy player's target is left alone.
  if (player->InInteraction()) return CommandResult::Fail("the player's hands are busy; finish that first");
  // The target has to be set first, because Interact takes no box and works on the current one.
  player->SetCurrentInteractable(box);
  player->Interact(false, false);
  // Interact's outcome is read from the box mode: no enabled mode with a box means the pick-up did
  // not happen.
  if (!HoldingMode()) return CommandResult::Fail("box " + args.Text(0) + " could not be taken up");
  return CommandResult::Done({"the player holds box " + args.Text(0)});
}

// The held box: its product and units, its lid, the hologram, and the display slot, rack slot or
// bin the box's ray meets (displays, racks and slots counted from 0).
Json HeldBox() {
  BoxInteraction* mode = HoldingMode();
  if (!mode) return nullptr;
  Box* box = mode->CurrentBox();
  Json j = Json::object();
  j["product"] = box->ProductID();
  j["count"] = box->ProductCount();
  j["open"] = box->IsOpen();
  j["preview"] = mode->PlacingMode();
  // Stays null if the ray meets no slot or the slot belongs to no listed display. The outer loop
  // also uses it as its stop signal once a match is written.
  Json slot = nullptr;
  if (DisplaySlot* s = mode->CurrentDisplaySlot(); s && DisplayManager::Instance()) {
    const auto& displays = DisplayManager::Instance()->Displays();
    for (size_t d = 0; d < displays.size() && slot.is_null(); ++d) {
      const auto& slots = displays[d]->Slots();
      for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == s) {
          // A slot without data or without a label reports product -1, the same number an empty
          // box has.
          bool labelled = s->Data() && s->Data()->HasLabel();
          slot = {{"display", d}, {"slot", i}, {"product", labelled ? s->ProductID() : -1}, {"count", s->ProductCount()}};
          break;
        }
    }
  }
  j["slot"] = slot;
  Json rack = nullptr;
  // The same search by pointer as for displays, giving the rack and slot numbers where the match
  // was found.
  if (RackSlot* s = mode->CurrentRackSlot(); s && RackManager::Instance()) {
    const auto& racks = RackManager::Instance()->Racks();
    for (size_t r = 0; r < racks.size() && rack.is_null(); ++r) {
      const auto& slots = racks[r]->Slots();
      for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == s) {
          rack = {{"rack", r}, {"slot", i}, {"product", s->ProductID()}, {"boxes", s->BoxCount()}};
          break;
        }
    }
  }
  j["rackSlot"] = rack;
  j["bin"] = mode->CurrentTrashBin() != nullptr;
  return j;
}

Json Inventory() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return nullptr;
  Json out = Json::object();
  // JSON object keys must be text, so product ids are written as strings; ordered_json keeps them
  // in the order the inventory lists them.
  for (const auto& [id, count] : inventory->Products()) out[std::to_string(id)] = count;
  return out;
}

// Loose boxes by product ("-1" for empty ones): how many and the units in them.
Json Boxes() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return nullptr;
  Json out = Json::object();
  for (const auto& data : inventory->BoxesList()) {
    if (!data) continue;
    // The product id is the group, so all empty boxes gather under "-1". Two boxes of product 7
    // with 12 and 5 units end up as 2 boxes and 17 units.
    std::string key = std::to_string(data->ProductID);
    // The entry needs its zeros before the first addition, because get<int>() fails on a null
    // value.
    if (!out.contains(key)) out[key] = {{"boxes", 0}, {"units", 0}};
    out[key]["boxes"] = out[key]["boxes"].get<int>() + 1;
    out[key]["units"] = out[key]["units"].get<int>() + data->ProductCount;
  }
  return out;
}

}  // namespace

// Ties names, arguments and handlers together. Open and close share Lid through small lambdas that
// fix its direction, and the optional arguments are the ones Spawn and Lid test with Has(1).
void RegisterBoxCommands(tw::CommandRegistry& registry) {
  registry.Register("box.spawn", "delivers full boxes of a product at the delivery point (COUNT: 1 unless given)",
                    {CommandArg::Integer("PRODUCT"), CommandArg::Integer("COUNT", true)}, Spawn);
  registry.Register("box.open", "opens a loose box (counted from 0 in the saved order)", {CommandArg::Integer("BOX")},
                    [](const CommandArgs& a) { return Lid(a, true); });
  registry.Register("box.close", "closes a loose box; force: even while its lid is still moving",
                    {CommandArg::Integer("BOX"), CommandArg::OneOf("FORCE", {"force"}, true)},
                    [](const CommandArgs& a) { return Lid(a, false); });
  registry.Register("box.hold", "puts a loose box into the player's hands (counted from 0 in the saved order)",
                    {CommandArg::Integer("BOX")}, Hold);
  registry.AddStateMember("inventory", Inventory);
  registry.AddStateMember("heldBox", HeldBox);
  registry.AddStateMember("boxes", Boxes);
}

}  // namespace tillwick
