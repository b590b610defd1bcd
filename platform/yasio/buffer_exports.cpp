// The C functions for the bytes of messages: the output buffers that messages are put together in,
// and the packets being delivered. Nothing throws past them.

#include "platform/yasio/output_buffer.h"
#include "platform/yasio/service.h"

namespace tamrik::yasio {

// Never destroyed, as the services' registry is not.
Registry<OutputBuffer>& Buffers() {
  static auto& buffers = *new Registry<OutputBuffer>;
  return buffers;
}

namespace {

/// Released buffers of a common size, kept for the next messages of the thread that released them:
/// a message is nearly always put together and released on one thread, which then takes no lock.
class BufferPool {
 public:
  std::shared_ptr<OutputBuffer> Take() {
    if (_buffers.empty()) return std::make_shared<OutputBuffer>();
    auto buffer = std::move(_buffers.back());
    _buffers.pop_back();
    return buffer;
  }
  void Give(std::shared_ptr<OutputBuffer> buffer) {
    if (buffer.use_count() != 1 || buffer->bytes.capacity() > 65536) return;
    buffer->bytes.clear();
    if (_buffers.size() < 64) _buffers.push_back(std::move(buffer));
  }

 private:
  std::vector<std::shared_ptr<OutputBuffer>> _buffers;
};

BufferPool& Pool() {
  // In the threads' static blocks, though the library is loaded at run time: the leak checker
  // fails at exit on the blocks allocated lazily for such a library.
  thread_local BufferPool pool [[gnu::tls_model("initial-exec")]];
  return pool;
}

std::shared_ptr<OutputBuffer> FindBuffer(yasio_buffer handle, const char* caller) {
  auto buffer = Buffers().Find(handle);
  if (!buffer) globalPrint(1, "{} is given {}, which is no output buffer", caller, handle);
  return buffer;
}

void Append(yasio_buffer handle, const void* bytes, int length, const char* caller) {
  bool refused = false;
  const bool found = Buffers().Visit(handle, [&](OutputBuffer& buffer) {
    refused = length < 0 || (length > 0 && !bytes) ||
              buffer.bytes.size() + length > OutputBuffer::mostBytes;
    if (!refused) buffer.bytes.append(static_cast<const char*>(bytes), length);
  });
  if (!found) return globalPrint(1, "{} is given {}, which is no output buffer", caller, handle);
  if (refused) globalPrint(1, "{} refuses {} bytes", caller, length);
}

template <class Value>
void AppendBigEndian(yasio_buffer handle, Value value, const char* caller) {
  char bytes[sizeof value];
  for (size_t i = 0; i < sizeof value; ++i) {
    bytes[i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * (sizeof value - 1 - i)));
  }
  Append(handle, bytes, sizeof bytes, caller);
}

/// Null, with a line to the print callback, for what this thread is not delivering. A pointer, not
/// a copy of the view: the copy was stored and read back in pieces of other sizes, and each read
/// waited for the store.
[[gnu::hot]] const std::string_view* FindDelivery(yasio_event_data data, int offset) {
  const std::string_view* packet = Deliveries().Find(data);
  if (!packet) {
    globalPrint(1, "{} is not a packet being delivered", data);
  } else if (offset < 0 || static_cast<size_t>(offset) > packet->size()) {
    globalPrint(1, "offset {} is outside a packet of {} bytes", offset, packet->size());
    return nullptr;
  }
  return packet;
}

}  // namespace
}  // namespace tamrik::yasio

using namespace tamrik::yasio;

extern "C" {

yasio_buffer yasio_ob_new(int capacity) {
  if (capacity < 0 || static_cast<size_t>(capacity) > OutputBuffer::mostBytes) {
    globalPrint(1, "yasio_ob_new refuses a capacity of {}", capacity);
    return 0;
  }
  auto buffer = Pool().Take();
  buffer->bytes.reserve(capacity);
  return Buffers().Add(std::move(buffer));
}

void yasio_ob_release(yasio_buffer buffer) {
  if (auto released = Buffers().Remove(buffer)) {
    Pool().Give(std::move(released));
  } else {
    FindBuffer(buffer, "yasio_ob_release");
  }
}

void yasio_ob_write_short(yasio_buffer buffer, int16_t value) {
  AppendBigEndian(buffer, value, "yasio_ob_write_short");
}

void yasio_ob_write_int(yasio_buffer buffer, int32_t value) {
  AppendBigEndian(buffer, value, "yasio_ob_write_int");
}

void yasio_ob_write_bytes(yasio_buffer buffer, const void* bytes, int length) {
  Append(buffer, bytes, length, "yasio_ob_write_bytes");
}

[[gnu::hot]] const void* yasio_unwrap_ptr(yasio_event_data data, int offset) {
  const auto packet = FindDelivery(data, offset);
  return packet ? packet->data() + offset : nullptr;
}

[[gnu::hot]] int yasio_unwrap_len(yasio_event_data data, int offset) {
  const auto packet = FindDelivery(data, offset);
  return packet ? static_cast<int>(packet->size()) - offset : 0;
}

}  // extern "C"
