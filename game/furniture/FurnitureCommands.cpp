#include "game/furniture/FurnitureCommands.h"

#include <cmath>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Scene.h"
#include "game/core/CoreCommands.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurnitureMarket.h"
#include "game/furniture/FurniturePlacer.h"

namespace tillwick {

namespace {
using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;
double Round(float v) { return tw::RoundHalfEven(double(v), 2); }
Json Record(int id, const TransformData& t) {
  float yaw = std::fmod(t.Rotation.EulerAngles().y + 360.0f, 360.0f);
  return Json{{"id", id},
              {"position", {Round(t.Position.x), Round(t.Position.y), Round(t.Position.z)}},
              {"yaw", tw::RoundHalfEven(double(yaw), 1)}};
}

CommandResult Buy(const CommandArgs& args) {
  tw::Engine* engine = tw::Engine::Current();
  FurnitureMarket* market = engine ? engine->GetScene().FindObjectOfType<FurnitureMarket>() : nullptr;
  if (!market) return CommandResult::Fail("there is no furniture market in this scene");
  int id = int(args.Integer(0));
  int count = args.Has(1) ? int(args.Integer(1)) : 1;
  const FurnitureMarket::Item* item = nullptr;
  for (const auto& i : market->Items())
    if (i.FurnitureID == id) item = &i;
  if (!item) return CommandResult::Fail("furniture " + args.Text(0) + " is not for sale here");
  if (count < 1 || count > FurnitureMarket::kMaxCount)
    return CommandResult::Fail("buy 1 to " + std::to_string(FurnitureMarket::kMaxCount) + " at a time");
  market->SetCount(id, count);
  const FurnitureSO* so = IDManager::Instance()->FurnitureSO(id);
  MoneyManager* money = MoneyManager::Instance();
  if (!market->Buy(id))
    return CommandResult::Fail(std::to_string(count) + " x " + so->FurnitureName + " cost " + PlainMoneyText(so->Cost * float(count)) +
                               " (the balance is " + PlainMoneyText(money ? money->Money() : 0) + ")");
  return CommandResult::Done({"bought " + std::to_string(count) + " x " + so->FurnitureName + "; the balance is " +
                              PlainMoneyText(money->Money())});
}

Json State() {
  FurnitureManager* manager = FurnitureManager::Instance();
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
  registry.Register("furniture.buy", "buys furniture (1 to 5 pieces), as its Buy button on the computer does",
                    {CommandArg::Integer("ID"), CommandArg::Integer("N", true)}, Buy);
  registry.AddStateMember("furniture", State);
}

}  // namespace tillwick
