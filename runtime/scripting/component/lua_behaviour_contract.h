/*
 * Pairs each event's `Key` with the name of the Lua function that receives it, and adds two
 * settings: the table key that holds the component itself, and whether its arguments are cleared
 * on release.
 */
#pragma once

#include "platform/base/enum_names.h"

namespace tamrik {

/// The functions that a `LuaBehaviour` looks for in its table.
struct LuaBehaviourContract {
  // clang-format off
  enum class Key {
    Awake, Start, Update, FixedUpdate, LateUpdate,
    OnEnable, OnDisable, OnDestroy,
    OnAnimatorIK, OnAnimatorFrameEvent,
    OnTriggerEnter2D, OnTriggerExit2D, OnTriggerStay2D,
    OnCollisionEnter2D, OnCollisionExit2D, OnCollisionStay2D,
    OnTriggerEnter, OnTriggerExit, OnTriggerStay,
    OnCollisionEnter, OnCollisionExit, OnCollisionStay,
    // The seven state events stand in the order of an undisturbed visit, ending with
    // `OnSLStateExit`.
    OnSLStateEnter, OnSLTransitionToStateUpdate, OnSLStatePostEnter,
    OnSLStateNoTransitionUpdate, OnSLStatePreExit,
    OnSLTransitionFromStateUpdate, OnSLStateExit,
    OnRenderImage, OnParticleCollision, OnApplicationFocus, OnApplicationPause, Count,
  };
  // The names must keep the enum's order, since `ScriptTable` identifies a function by its name's
  // position in the list: "OnDisable" is at index 6, and so is `Key::OnDisable`. An entry inserted
  // in one list alone would shift those after it onto the wrong events.
  static constexpr auto keys = NamesOf<Key>(
    "Awake", "Start", "Update", "FixedUpdate", "LateUpdate",
    "OnEnable", "OnDisable", "OnDestroy",
    "OnAnimatorIK", "OnAnimatorFrameEvent",
    "OnTriggerEnter2D", "OnTriggerExit2D", "OnTriggerStay2D",
    "OnCollisionEnter2D", "OnCollisionExit2D", "OnCollisionStay2D",
    "OnTriggerEnter", "OnTriggerExit", "OnTriggerStay",
    "OnCollisionEnter", "OnCollisionExit", "OnCollisionStay",
    "OnSLStateEnter", "OnSLTransitionToStateUpdate", "OnSLStatePostEnter",
    "OnSLStateNoTransitionUpdate", "OnSLStatePreExit",
    "OnSLTransitionFromStateUpdate", "OnSLStateExit",
    "OnRenderImage", "OnParticleCollision", "OnApplicationFocus", "OnApplicationPause");
  // clang-format on
  static constexpr const char* selfKey = "luaBehaviour";
  static constexpr bool clearsArguments = true;
};

}  // namespace tamrik
