#include "game/stock/BoxCommands.h"

#include <map>
#include <string>

#include "engine/console/CommandRegistry.h"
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
  tw::Scene* scene = generator->GetGameObject()->GetScene();
  tw::GameObject* spots = scene ? scene->Find("Spots") : nullptr;
  tw::Transform* point = spots ? spots->GetTransform().Find("DeliveryPoint") : nullptr;
  if (!point) return CommandResult::Fail("this scene has no delivery point");
  BoxDimensions size = BoxSizeDimensions(product->GridLayoutInBox.boxSize);
  tw::Transform& at = *point;
  for (long long i = 0; i < count; ++i) {
    tw::Vec3 position = at.Position() + tw::Vec3{0, float(i) * (size.y + 0.02f), 0};
    Box* box = generator->SpawnBox(product, position, at.Rotation(), &generator->GetTransform());
    if (!box) return CommandResult::Fail("no box of " + product->ProductName + " could be made");
    box->Setup(product->ID, true);
  }
  return CommandResult::Done({std::to_string(count) + (count == 1 ? " box" : " boxes") + " of " +
                              product->ProductName + " at the delivery point"});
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
  registry.AddStateMember("inventory", Inventory);
  registry.AddStateMember("boxes", Boxes);
}

}  // namespace tillwick
