/*
 * Ties four animation components to their content names, each with a function that copies named
 * content fields into the component's public members. Nothing is registered until
 * RegisterAnimationComponents runs. Animator is the one that does more than copy, since its
 * Controller field is a path that gets loaded into a shared controller.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidPoser.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/animation/SplinePath.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"

namespace tw {

void RegisterAnimationComponents() {
  ComponentRegistry::Register<Animator>("Animator", [](Animator& a, FieldReader& f) {
    std::string table;
    f.Read("Controller", table);
    // An empty path skips loading and leaves the controller unset here. Otherwise the path is
    // joined to the content root, and animators naming the same table share one controller through
    // the cache in AnimatorController::Load.
    if (!table.empty()) {
      std::string error;
      auto controller = AnimatorController::Load(ContentLibrary::Get().Root() + "/" + table, error);
      if (!controller) f.Fail("Controller", "names a table that cannot be loaded: " + error);
      a.SetController(std::move(controller));
    }
    f.Read("Speed", a.Speed);
  });
  ComponentRegistry::Register<HumanoidRig>("HumanoidRig", [](HumanoidRig& r, FieldReader& f) {
    f.Read("RandomizeAppearance", r.RandomizeAppearance);
    f.Read("HeightScale", r.HeightScale);
    f.Read("HeightVariation", r.HeightVariation);
    f.Read("SkinColor", r.SkinColor);
    f.Read("HairColor", r.HairColor);
    f.Read("ShirtColor", r.ShirtColor);
    f.Read("TrousersColor", r.TrousersColor);
    f.Read("ShoesColor", r.ShoesColor);
  });
  ComponentRegistry::Register<HumanoidPoser>("HumanoidPoser", [](HumanoidPoser& p, FieldReader& f) {
    f.Read("SpeedParameter", p.SpeedParameter);
    f.Read("CarryParameter", p.CarryParameter);
    f.Read("StrideLength", p.StrideLength);
    f.Read("BlendSpeed", p.BlendSpeed);
  });
  ComponentRegistry::Register<SplinePath>("SplinePath", [](SplinePath& s, FieldReader& f) {
    f.Read("Points", s.Points);
    f.Read("Closed", s.Closed);
  });
}

}  // namespace tw
