#include "platform/lua/bindings.h"

#include "platform/lua/declare.h"

namespace tamrik::lua {

void DeclareTypes() {
  Declare<EventAccess>("Engine.Event")
      .Method("Add(listener)", &EventAccess::Add)
      .Method("Remove(listener)", &EventAccess::Remove);

  Declare<Object>("Engine.Object")
      .UsableWhenDestroyed()
      .Property("name", &Object::Name, &Object::SetName)
      .Property("isDestroyed", &Object::IsDestroyed)
      .Method("GetInstanceID", &Object::InstanceId);
}

}  // namespace tamrik::lua
