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
#include "game/pricing/PriceManager.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/InventoryManager.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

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
  float base = Box::StackTop(at.Position());
  for (long long i = 0; i < count; ++i) {
    tw::Vec3 position = at.Position() + tw::Vec3{0, base + float(i) * (size.y + 0.02f), 0};
    Box* box = generator->SpawnBox(product, position, at.Rotation(), &generator->GetTransform());
    if (!box) return CommandResult::Fail("no box of " + product->ProductName + " could be made");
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
  if (index < 0 || index >= (long long)records.size()) {
    error = "there is no box " + std::to_string(index) + " (the store has " + std::to_string(records.size()) + ")";
    return nullptr;
  }
  for (Box* box : generator->GetGameObject()->GetScene()->FindObjectsOfType<Box>())
    if (box->Data() == records[size_t(index)]) return box;
  error = "box " + std::to_string(index) + " is not in the store";
  return nullptr;
}

// Opens or closes a box as the player's hands would (the lid's lock applies; force closes anyway).
CommandResult Lid(const CommandArgs& args, bool open) {
  std::string error;
  Box* box = LooseBox(args.Integer(0), error);
  if (!box) return CommandResult::Fail(error);
  if (box->IsOpen() == open) return CommandResult::Fail(std::string("box ") + args.Text(0) + " is " + (open ? "open" : "closed") + " already");
  if (open)
    box->OpenBox();
  else
    box->CloseBox(args.Has(1) && args.Text(1) == "force");
  if (box->IsOpen() != open) return CommandResult::Fail("the lid of box " + args.Text(0) + " is still moving");
  return CommandResult::Done({"box " + args.Text(0) + (open ? " is open" : " is closed")});
}

Json Inventory() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return nullptr;
  Json out = Json::object();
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
    std::string key = std::to_string(data->ProductID);
    if (!out.contains(key)) out[key] = {{"boxes", 0}, {"units", 0}};
    out[key]["boxes"] = out[key]["boxes"].get<int>() + 1;
    out[key]["units"] = out[key]["units"].get<int>() + data->ProductCount;
  }
  return out;
}

}  // namespace

void RegisterBoxCommands(tw::CommandRegistry& registry) {
  registry.Register("box.spawn", "delivers full boxes of a product at the delivery point (COUNT: 1 unless given)",
                    {CommandArg::Integer("PRODUCT"), CommandArg::Integer("COUNT", true)}, Spawn);
  registry.Register("box.open", "opens a loose box (counted from 0 in the saved order)", {CommandArg::Integer("BOX")},
                    [](const CommandArgs& a) { return Lid(a, true); });
  registry.Register("box.close", "closes a loose box; force: even while its lid is still moving",
                    {CommandArg::Integer("BOX"), CommandArg::OneOf("FORCE", {"force"}, true)},
                    [](const CommandArgs& a) { return Lid(a, false); });
  registry.AddStateMember("inventory", Inventory);
  registry.AddStateMember("boxes", Boxes);
}

}  // namespace tillwick
