/*
 * Declares two types to scripts through chained calls, in which each description follows the type
 * or member it belongs to.
 */
#include "platform/lua/bindings.h"

#include "platform/lua/declare.h"

namespace tamrik::lua {

void DeclareTypes() {
  // `EventAccess` hides the event's argument types behind one class, so this single declaration
  // serves events of every signature.
  Declare<EventAccess>("Engine.Event")
      .DescribeType(
          "What a script gets for an event member. Listeners are called together, in the order "
          "they were added; changes made while it is raised hold from the next time.")
      .Method("Add(listener)", &EventAccess::Add)
      .Describe("Adds a Lua function; one added twice is called twice, and nil is ignored.")
      .Method("Remove(listener)", &EventAccess::Remove)
      .Describe("Removes the last added listener that is this function.");

  // Without `UsableWhenDestroyed`, asking a destroyed object for `isDestroyed` would itself be an
  // error. `name` is given a getter and a setter, `isDestroyed` only a getter.
  Declare<Object>("Engine.Object")
      .DescribeType(
          "The root of what the engine can destroy: scene objects, components and assets. A "
          "reference to a destroyed one stays safe to hold and to test; using it is an error, "
          "except for these members.")
      .UsableWhenDestroyed()
      .Property("name", &Object::Name, &Object::SetName)
      .Property("isDestroyed", &Object::IsDestroyed)
      .Describe(
          "True once `Engine.Destroy` has taken effect, at the end of its frame, or once the game "
          "has ended.")
      .Method("GetInstanceID", &Object::InstanceId)
      .Describe("Unique within the process, and never 0.");
}

}  // namespace tamrik::lua
