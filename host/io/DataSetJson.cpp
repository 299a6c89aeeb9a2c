/*
 * Turns a DataSet into JSON text and back, and wraps both for files. Writing builds an ordered
 * JSON tree first and prints it afterwards; reading parses a whole document and then fills a
 * DataSet from it. Both walks, and the indented printing, keep their own stack of frames instead
 * of recursing, one frame for each nested set still open. Values that plain JSON cannot express
 * travel as an object of "@type" and "value", and both directions have to agree on that form.
 */
#include "io/DataSetJson.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Morvane.h"
#include "io/DataValueJson.h"
#include "io/FileBytes.h"
#include "io/OutputFile.h"
#include "io/ImportError.h"
#include "io/JsonInput.h"

namespace mrv {

using Json = nlohmann::ordered_json;

namespace {

std::string joinPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

// --- writing ---------------------------------------------------------------

struct WriteFrame {
  // Borrowed, like the iterator below: the DataSet being written must stay alive and unchanged
  // until the walk ends.
  const DataSet* set;
  std::list<DataSet::Entry>::const_iterator next;
  Json object;
  std::string key;   // in the parent object
  std::string path;  // of this object from the top
};

// Appends the entry to `object`; a nested DataSet is returned instead, to be
// walked by the caller.
const DataSet* writeEntry(const DataSet::Entry& entry, const std::string& path, Json& object) {
  const DataType& data = *entry.second;
  if (data.typeInfo() == typeid(DataSet)) return static_cast<const DataSet*>(data.valuePointer());
  Json value;
  // A value without a JSON form costs only its own entry: it is reported and skipped, and the null
  // result tells the caller that there is nothing to descend into.
  if (!storableValueToJson(data, value)) {
    warning() << "DataSet entry '" << joinPath(path, entry.first) << "' of type '" << data.getTypeName()
              << "' cannot be written to JSON; it is left out" << std::endl;
    return nullptr;
  }
  // A plain value stands bare because its JSON kind is enough for plainValueFromJson to read it
  // back; others carry their type name, which typedValueFromJson looks up.
  if (isPlainJsonValue(data))
    object[entry.first] = std::move(value);
  else
    object[entry.first] = Json{{"@type", data.getTypeName()}, {"value", std::move(value)}};
  return nullptr;
}

Json dataSetToJsonTree(const DataSet& top) {
  std::vector<WriteFrame> stack;
  stack.push_back({&top, top.entries().begin(), Json::object(), "", ""});
  while (true) {
    WriteFrame& frame = stack.back();
    if (frame.next == frame.set->entries().end()) {
      if (stack.size() == 1) return std::move(frame.object);
      // Moved out before the pop, which destroys the frame that the reference names.
      WriteFrame done = std::move(frame);
      stack.pop_back();
      // A set with an "@type" key of its own would read back as a typed value.
      if (done.object.contains("@type"))
        done.object = Json{{"@type", "DataSet"}, {"value", std::move(done.object)}};
      // Replaces the empty object put under this key when the walk went down, so the member keeps
      // its position.
      stack.back().object[done.key] = std::move(done.object);
      continue;
    }
    // The iterator advances before a nested set is pushed, so the parent resumes at its next
    // entry. The push may move the stack's storage, so frame must not be used after it.
    const DataSet::Entry& entry = *frame.next++;
    if (const DataSet* nested = writeEntry(entry, frame.path, frame.object)) {
      std::string path = joinPath(frame.path, entry.first);
      frame.object[entry.first] = Json::object();  // keeps the member's place in the order
      stack.push_back({nested, nested->entries().begin(), Json::object(), entry.first, path});
    }
  }
}

// --- reading ---------------------------------------------------------------

struct ReadFrame {
  const Json* object;
  Json::const_iterator next;
  DataSet set;
  std::string key;
  std::string path;
};

// Expects an object that has an "@type" member, since the const lookup does not check for it;
// isNestedSet has let only such objects through to here. Null comes with error filled, starting
// with the path of the value.
std::unique_ptr<DataType> typedValueFromJson(const Json& object, const std::string& path, std::string& error) {
  const Json& typeName = object["@type"];
  if (!typeName.is_string()) {
    error = "at " + path + ": \"@type\" must be a string";
    return nullptr;
  }
  // Extra members are refused rather than dropped, so a misspelt or misplaced key does not vanish
  // unnoticed.
  if (object.size() != 2 || !object.contains("value")) {
    error = "at " + path + ": a typed value is {\"@type\": ..., \"value\": ...} and nothing else";
    return nullptr;
  }
  const std::string& name = typeName.get_ref<const std::string&>();
  const Json& value = object["value"];
  // Separates the two failures below: a type name that is not recognised, and a recognised type
  // whose value does not fit.
  bool known = false;
  std::unique_ptr<DataType> result = storableValueFromJson(name, value, known);
  if (!known)
    error = "at " + path + ": unknown \"@type\" '" + name + "'";
  else if (result == nullptr)
    error = "at " + path + ": " + value.dump(-1, ' ', false, Json::error_handler_t::replace) +
            " is not a value of type '" + name + "'";
  return result;
}

// Tells sets from typed values. An object without "@type" is a set, {} included; the wrapped form
// that dataSetToJsonTree writes for a set with its own "@type" key counts too. Other objects go on
// to typedValueFromJson.
bool isNestedSet(const Json& value) {
  if (!value.is_object()) return false;
  if (!value.contains("@type")) return true;
  return value["@type"] == "DataSet" && value.size() == 2 && value.contains("value") &&
         value["value"].is_object();
}

const Json& nestedSetObject(const Json& value) { return value.contains("@type") ? value["value"] : value; }

// Writes result only when the whole tree has been read. The top object is taken as a set without
// asking isNestedSet, so an "@type" there is an ordinary key, matching the writer, which does not
// wrap the top set either.
bool jsonTreeToDataSet(const Json& top, DataSet& result, std::string& error) {
  if (!top.is_object()) {
    error = "the document must be a JSON object";
    return false;
  }
  std::vector<ReadFrame> stack;
  stack.push_back({&top, top.begin(), DataSet(), "", ""});
  while (true) {
    ReadFrame& frame = stack.back();
    if (frame.next == frame.object->end()) {
      if (stack.size() == 1) {
        result = std::move(frame.set);
        return true;
      }
      ReadFrame done = std::move(frame);
      stack.pop_back();
      // A nested set is handed to its parent only when complete; the parent stays at that member
      // meanwhile, so members are set in document order.
      stack.back().set.set(done.key, done.set);
      continue;
    }
    // key and value refer into the document, not into the frame, so they outlast both the step of
    // the iterator and a push onto the stack.
    const std::string& key = frame.next.key();
    const Json& value = frame.next.value();
    ++frame.next;
    std::string path = joinPath(frame.path, key);
    if (isNestedSet(value)) {
      const Json& object = nestedSetObject(value);
      stack.push_back({&object, object.begin(), DataSet(), key, path});
      continue;
    }
    std::unique_ptr<DataType> data =
        value.is_object() ? typedValueFromJson(value, path, error) : plainValueFromJson(value);
    if (!data) {
      // typedValueFromJson has already explained its failure; plainValueFromJson has no way to, so
      // the message for a bare value is made here.
      if (!value.is_object())
        error = "at " + path + ": " + (value.is_array() ? std::string("an array") : value.dump()) +
                " needs an {\"@type\": ..., \"value\": ...} object around it";
      return false;
    }
    frame.set.setData(key, *data);
  }
}

// Bytes that are not valid UTF-8 come out as the replacement character; with the default handler
// dump would throw on them.
std::string compactText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Nested sets one member a line; typed values and arrays on one line, so
// that a colour reads {"@type":"color","value":[255,0,0,125]}.
std::string printJsonTree(const Json& top, int indent) {
  struct PrintFrame {
    const Json* object;
    Json::const_iterator next;
    size_t level;
  };
  std::string out = "{";
  std::vector<PrintFrame> stack{{&top, top.begin(), 0}};
  while (!stack.empty()) {
    PrintFrame& frame = stack.back();
    const bool first = frame.next == frame.object->begin();
    if (frame.next == frame.object->end()) {
      // Skipped for an empty object, which therefore prints as {} on one line.
      if (!first) out += "\n" + std::string(frame.level * indent, ' ');
      out += "}";
      stack.pop_back();
      continue;
    }
    // The comma goes before each member but the first, so none trails. With an indent of 2, a
    // member of the top object gets 2 spaces and one a level deeper gets 4.
    out += (first ? "\n" : ",\n") + std::string((frame.level + 1) * indent, ' ');
    out += compactText(frame.next.key()) + ": ";
    const Json& value = frame.next.value();
    ++frame.next;
    // A set wrapped because of its own "@type" key takes the compact branch as well, with
    // everything inside it.
    if (value.is_object() && !value.contains("@type")) {
      out += "{";
      stack.push_back({&value, value.begin(), frame.level + 1});
    } else {
      out += compactText(value);
    }
  }
  return out;
}

}  // namespace

std::string dataSetToJson(const DataSet& data, int indent) {
  const Json tree = dataSetToJsonTree(data);
  // An indent of 0 still breaks lines, just without leading spaces; only a negative one gives a
  // single line.
  return indent < 0 ? compactText(tree) : printJsonTree(tree, indent);
}

namespace {

bool dataSetFromJsonText(const std::string& text, DataSet& data, ImportError& error) {
  Json document;
  if (!parseJsonDocument(text, document, error)) return false;
  // Read into a local set first, so data keeps its old content when the tree turns out to be bad.
  DataSet read;
  std::string message;
  if (!jsonTreeToDataSet(document, read, message)) {
    error.message = message;
    return false;
  }
  data = std::move(read);
  return true;
}

}  // namespace

bool dataSetFromJson(const std::string& text, DataSet& data, std::string& error) {
  ImportError failure;
  if (dataSetFromJsonText(text, data, failure)) return true;
  error = failure.toString();
  return false;
}

bool writeDataSetFile(const DataSet& data, const std::string& path, std::string& error) {
  // Both printed forms end at the closing brace, so the final line break is added here.
  return writeOutputFile(path, dataSetToJson(data) + "\n", error);
}

bool readDataSetFile(const std::string& path, DataSet& data, std::string& error) {
  std::string text, reason;
  if (!readFileBytes(path, text, reason)) {
    error = path + ": cannot read the file (" + reason + ")";
    return false;
  }
  ImportError failure;
  // Set before parsing, so that a failure in the text carries the path as well.
  failure.file = path;
  if (dataSetFromJsonText(text, data, failure)) return true;
  error = failure.toString();
  return false;
}

}  // namespace mrv
