/*
 * Ties each navigation component's name in content to a reader that fills its public members field
 * by field. The fields are listed by hand, so a member added to a component is not read until it
 * gets a line here.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace tw {

void RegisterNavigationComponents() {
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent", [](NavMeshAgent& a, FieldReader& f) {
    f.Read("Speed", a.Speed);
    f.Read("Acceleration", a.Acceleration);
    f.Read("AngularSpeed", a.AngularSpeed);
    f.Read("StoppingDistance", a.StoppingDistance);
    f.Read("Radius", a.Radius);
    f.Read("Height", a.Height);
    f.Read("UpdateRotation", a.UpdateRotation);
  });
  ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle", [](NavMeshObstacle& o, FieldReader& f) {
    f.Read("Size", o.Size);
    f.Read("Center", o.Center);
    // Carve with Static is baked in when the mesh is built from the scene; Carve without Static is
    // stamped in at run time.
    f.Read("Carve", o.Carve);
    f.Read("Static", o.Static);
  });
  ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface", [](NavMeshSurface& s, FieldReader& f) {
    f.Read("Size", s.Size);
    f.Read("Center", s.Center);
  });
}

}  // namespace tw
