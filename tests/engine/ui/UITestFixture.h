/*
 * Each pointer helper queues one event and then steps one frame, so the event has been through a
 * full engine step when the call returns, and a tap spans two frames.
 */
#pragma once
// A real engine with the input model and the canvas, stepped with a fixed delta.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UICanvas.h"

namespace tw {

struct UIWorld {
  Engine Eng;
  // The engine receives both systems as unique_ptrs and owns them; these are borrowed pointers,
  // good only while Eng lives.
  Input* In = nullptr;
  UICanvas* Canvas = nullptr;

  UIWorld() {
    Eng.AddSystem(std::make_unique<Input>(), kInputPriority);
    Eng.AddSystem(std::make_unique<UICanvas>());
    In = Eng.GetSystem<Input>();
    Canvas = Eng.GetSystem<UICanvas>();
  }
  void Frame(float dt = 1.0f / 60.0f) { Eng.Step(dt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Down(Vec2 p) {
    In->QueuePointer(PointerEventKind::DOWN, p.x, p.y);
    Frame();
  }
  void MoveTo(Vec2 p) {
    In->QueuePointer(PointerEventKind::MOVE, p.x, p.y);
    Frame();
  }
  void Up(Vec2 p) {
    In->QueuePointer(PointerEventKind::UP, p.x, p.y);
    Frame();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
};

struct UIFixture : ::testing::Test, UIWorld {};

}  // namespace tw
