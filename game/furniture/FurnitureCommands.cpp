/*
 * Lets the console order furniture and reports what furniture the store holds. The order is not
 * booked here: it becomes a single line in the ordering cart, which prices it, takes the payment
 * and is emptied again if the purchase is refused. The report only reads, taking standing pieces
 * from the furniture registry and boxes from the save, and turns both into the same rounded form.
 * The registration at the end is what makes both reachable.
 */
#include "game/furniture/FurnitureCommands.h"

#include <cmath>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Scene.h"
#include "game/computer/MarketShoppingCart.h"
#include "game/core/CoreCommands.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurniturePlacer.h"

namespace tillwick {

namespace {
using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;
// The help text of furniture.buy spells this limit out as well, so the two have to change
// together.
constexpr int kMaxCount = 5;
double Round(float v) { return tw::RoundHalfEven(double(v), 2); }
Json Record(int id, const TransformData& t) {
  // Adding a full turn before the remainder keeps small negative angles positive: -90 gives 270,
  // and 360 gives 0.
  float yaw = std::fmod(t.Rotation.EulerAngles().y + 360.0f, 360.0f);
  return Json{{"id", id},
              {"position", {Round(t.Position.x), Round(t.Position.y), Round(t.Position.z)}},
              {"yaw", tw::RoundHalfEven(double(yaw), 1)}};
}

// Buys at once through the ordering cart: the pieces are the whole order, paid and delivered.
CommandResult Buy(const CommandArgs& args) {
  MarketShoppingCart* cart = MarketShoppingCart::Instance();
  if (!cart) return CommandResult::Fail("there is no ordering cart in this scene");
  int id = int(args.Integer(0));
  long long count = args.Has(1) ? args.Integer(1) : 1;
  const FurnitureSO* so = IDManager::Instance() ? IDManager::Instance()->FurnitureSO(id) : nullptr;
  if (!so) return CommandResult::Fail("furniture " + args.Text(0) + " is not for sale here");
  if (count < 1 || count > kMaxCount) return CommandResult::Fail("buy 1 to " + std::to_string(kMaxCount) + " at a time");
  // Purchase works on the whole cart, so goods already waiting in it would be bought along, or
  // thrown out by CleanCart after a refusal.
  if (cart->ItemCountInCart() > 0) return CommandResult::Fail("the ordering cart is not empty: use cart.add and cart.buy");
  if (cart->CloseMarket()) return CommandResult::Fail("Ordering is closed until tomorrow");
  auto line = std::make_shared<ItemQuantity>();
  line->Products[id] = int(count);
  cart->AddProduct(line, SalesType::SHELF);
  MoneyManager* money = MoneyManager::Instance();
  // Taken while the line is still in the cart, because the refusal message needs the price after
  // the cart has been emptied.
  float total = cart->Total();
  if (!cart->Purchase()) {
    cart->CleanCart();
    return CommandResult::Fail(std::to_string(count) + " x " + so->FurnitureName + " cost " + PlainMoneyText(total) +
                               " with shipping (the balance is " + PlainMoneyText(money ? money->Money() : 0) + ")");
  }
  return CommandResult::Done({"bought " + std::to_string(count) + " x " + so->FurnitureName + "; the balance is " +
                              PlainMoneyText(money->Money())});
}

Json State() {
  FurnitureManager* manager = FurnitureManager::Instance();
  // A null member tells a scene without a registry apart from a store with no furniture, which
  // reports empty lists.
  if (!manager) return nullptr;
  Json j = Json::object();
  FurniturePlacer* placer = FurniturePlacer::Instance();
  j["placing"] = placer && placer->PlacingMode();
  Json pieces = Json::array();
  for (const auto& r : manager->FurnituresDatas())
    if (r) pieces.push_back(Record(r->FurnitureID, r->Transform));
  j["pieces"] = pieces;
  Json boxes = Json::array();
  if (SaveManager* save = SaveManager::Instance())
    for (const auto& r : save->Progression.FurnitureBoxDatas)
      if (r) boxes.push_back(Record(r->FurnitureID, r->Transform));
  j["boxes"] = boxes;
  return j;
}
}  // namespace

void RegisterFurnitureCommands(tw::CommandRegistry& registry) {
  registry.Register("furniture.buy", "buys furniture (1 to 5 pieces) at once through the ordering cart, shipping included",
                    {CommandArg::Integer("ID"), CommandArg::Integer("N", true)}, Buy);
  registry.AddStateMember("furniture", State);
}

}  // namespace tillwick
