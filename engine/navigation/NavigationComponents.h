#pragma once
namespace tw {
// Registers NavMeshAgent, NavMeshObstacle and NavMeshSurface for content files.
void RegisterNavigationComponents();
}  // namespace tw
