/*
 * Builds the Lua reference as one Markdown string. `WriteReference` sorts the declared types into
 * sections by the first part of their names, and each type becomes a heading followed by its
 * enumerators and members. The built-in modules come last, from descriptions of their own. The
 * pieces are simply concatenated, so each helper has to end its text with a newline and a heading
 * brings the blank line above itself.
 */
#include "platform/lua/reference.h"

#include <map>

#include "platform/lua/binding/dispatch.h"
#include "platform/lua/modules/modules.h"

namespace tamrik::lua {
namespace {

using Role = Member::Role;

constexpr std::string_view introduction = R"(# Lua reference

Generated from the type declarations by `scripts/reference`; don't edit it by hand.

`Class(…)` constructs, `Class.Member` is static, `.member` and `:Method(…)` belong to an instance.
A type that ends in `?` may be nil, and one that ends in `[]` is a table counted from 1. *Stored*
members can be set in templates and configuration assets, and `Engine.Instantiate` copies them.
Instances of a *value type* are copied whenever they cross between Lua and the runtime.
)";

// The text after a member's lines, if it has one.
std::string Described(std::string lines, const std::string& description) {
  // `lines` must end in a newline, since the text goes in just before that last character: "-
  // `.x`\n" becomes "- `.x` — text\n".
  if (description.empty()) return lines;
  lines.insert(lines.size() - 1, " — " + description);
  return lines;
}

std::string DescribeMember(const Member& member) {
  const bool ofInstance = member.role == Role::Method || member.role == Role::Property;
  // Operators and instance members go without the class name, so a property reads `.size` and a
  // static one `Class.Size`.
  const std::string owner(ofInstance || member.role == Role::Operator ? ""
                                                                      : member.owner->ShortName());
  if (member.IsProperty()) {
    // A second overload marks a property as writable. Being stored takes precedence over both, and
    // an event gets no note at all.
    const char* note = member.load                   ? " (stored)"
                       : member.overloads.size() < 2 ? " (read-only)"
                                                     : "";
    const std::string type = member.overloads[0].resultName();
    std::string description;
    for (const Overload& overload : member.overloads) description += overload.description;
    return Described(fmt::format("- `{}.{}: {}`{}\n", owner, member.name, type,
                                 type.starts_with("event(") ? "" : note),
                     description);
  }

  const char* joint = member.role == Role::Method ? ":" : member.role == Role::Function ? "." : "";
  std::string lines;
  for (const Overload& overload : member.overloads) {
    const std::string result = member.role == Role::Constructor ? "" : overload.resultName();
    lines += Described(
        fmt::format("- `{}{}{}{}{}`\n", owner, joint, member.name,
                    DescribeParameters(member, overload), result.empty() ? "" : ": " + result),
        overload.description);
  }
  return lines;
}

std::string DescribeType(const Type& type) {
  std::string text = fmt::format("\n### {}\n\n", type.name);
  if (!type.description.empty()) text += type.description + "\n\n";
  if (type.isValue) text += "A value type.\n\n";
  for (const Type::Relation& base : type.bases)
    text += fmt::format("Is a `{}`.\n\n", base.other->name);
  for (const auto& [name, value] : type.enumerators)
    text += fmt::format("- `{}` = {}\n", name, value);
  for (const Member& member : type.members) text += DescribeMember(member);
  // A type without enumerators or members would end in a blank line, and the next heading adds
  // another.
  if (text.ends_with("\n\n")) text.pop_back();
  return text;
}

}  // namespace

std::string WriteReference() {
  std::map<std::string, std::string> byNamespace;
  for (const Type* type : Type::AllDeclared()) {
    // Without a dot, `find` gives `npos` and the whole name is the root.
    const std::string root = type->name.substr(0, type->name.find('.'));
    // A root that is itself a type is no namespace: `Outer` and `Outer.Inner` both go under
    // Globals if `Outer` is declared. `Engine` keeps its own section either way.
    const bool isGlobal = Type::Find(root) && root != "Engine";
    byNamespace[isGlobal ? "Globals" : root] += DescribeType(*type);
  }
  std::string text(introduction);
  for (const auto& [name, types] : byNamespace) text += fmt::format("\n## {}\n{}", name, types);

  text +=
      "\n## Built-in modules\n\nScripts load them with `local json = require(\"rapidjson\")` and "
      "`local pb = require(\"pb\")`.\n";
  for (const ModuleDescription& module : {DescribeJsonModule(), DescribeProtobufModule()}) {
    text += fmt::format("\n### {}\n\n", module.name);
    for (const ModuleMember& member : module.members) {
      text += fmt::format("- `{}.{}` — {}\n", module.name, member.signature, member.description);
    }
  }
  return text;
}

}  // namespace tamrik::lua
