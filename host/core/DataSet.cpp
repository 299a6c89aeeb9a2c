/*
 * Keeps keys with heap-allocated values that the set owns: a value is cloned on its way in and
 * deleted when it is replaced, removed or cleared. Lookups scan the list from the front.
 */
#include "DataSet.h"

namespace mrv {

DataSet::DataSet(const DataSet& other) {
  for (const Entry& entry : other.data_) data_.emplace_back(entry.first, entry.second->clone());
}

DataSet& DataSet::operator=(const DataSet& other) {
  if (this == &other) return *this;
  // Built before anything is given up, so a clone that throws leaves this set unchanged; the old
  // values are freed with `copy`.
  DataSet copy(other);
  std::swap(data_, copy.data_);
  return *this;
}

DataSet::~DataSet() { clear(); }

void DataSet::setData(const std::string& key, const DataType& value) {
  // Cloned before the old value is deleted, so `value` may be the very object stored under this
  // key.
  DataType* copy = value.clone();
  for (Entry& entry : data_) {
    if (entry.first != key) continue;
    delete entry.second;
    entry.second = copy;
    return;
  }
  data_.emplace_back(key, copy);
}

void DataSet::setData(const std::string& key, const DataType* value) {
  if (value == nullptr)
    remove(key);
  else
    setData(key, *value);
}

bool DataSet::exists(const std::string& key) const { return getData(key) != nullptr; }

void DataSet::remove(const std::string& key) {
  for (auto it = data_.begin(); it != data_.end();) {
    if (it->first == key) {
      delete it->second;
      it = data_.erase(it);
    } else {
      ++it;
    }
  }
}

const DataType* DataSet::getData(const std::string& key) const {
  for (const Entry& entry : data_)
    if (entry.first == key) return entry.second;
  return nullptr;
}

std::string DataSet::getTypeName(const std::string& key) const {
  const DataType* data = getData(key);
  return data == nullptr ? std::string() : data->getTypeName();
}

Iterator<DataSet::Entry>* DataSet::getValues() const {
  // The pairs are copied but the values are not: a pointer from the iterator dies when its entry
  // is removed or replaced.
  return new VectorIterator<Entry>(std::vector<Entry>(data_.begin(), data_.end()));
}

void DataSet::clear() {
  for (Entry& entry : data_) delete entry.second;
  data_.clear();
}

bool DataSet::operator==(const DataSet& other) const {
  if (data_.size() != other.data_.size()) return false;
  auto mine = data_.begin();
  for (auto theirs = other.data_.begin(); theirs != other.data_.end(); ++theirs, ++mine)
    if (mine->first != theirs->first || !mine->second->equals(*theirs->second)) return false;
  return true;
}

}  // namespace mrv
