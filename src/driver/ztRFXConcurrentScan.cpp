#include "driver/ztRFXConcurrentScan.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "driver/ztRFXMessages.h"
#include "driver/ztRFXObjectIndexFile.h"
#include "odb/ztODBArena.h"
#include "odb/ztODBSettingsLog.h"
#include "odb/ztODBWorkspace.h"

namespace {

// What reading one file left: its records, its settings and its result.
struct FilePart {
  explicit FilePart(ztODBArena* arena) : ws("root", arena) {}
  ztODBWorkspace ws;
  ztODBSettingsLog settings;
  int result = 0;
  std::string failure;
  std::exception_ptr error;  // thrown while reading (out of memory)
};

class Scan {
 public:
  Scan(const std::vector<VQTUnicodeString>& files, const VQTUnicodeString& docDirectory, ztODBWorkspace& ws,
       size_t readers)
      : m_files(files),
        m_docDirectory(docDirectory),
        m_parts(files.size()),
        m_lost(files.size()),
        m_stop(files.size()) {
    // The workspace owns the readers' arenas from the start: the records
    // absorbed into it keep their memory however the scan ends.
    for (size_t r = 0; r < readers; ++r) m_arenas.push_back(ws.MakeArena());
  }
  Scan(const Scan&) = delete;
  Scan& operator=(const Scan&) = delete;
  ~Scan() { Finish(); }

  void Start() {
    for (size_t r = 0; r < m_arenas.size(); ++r) m_readers.emplace_back([this, r] { Read(*m_arenas[r]); });
  }

  // The part of file `i` once read; null when it will not be read, or when
  // there was no memory for it (`lost` then holds the exception).
  std::unique_ptr<FilePart> Take(size_t i, std::exception_ptr& lost) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ready.wait(lock, [&] { return m_parts[i] || m_lost[i] || i >= m_stop.load(); });
    lost = m_lost[i];
    return std::move(m_parts[i]);
  }

  // Starts no further file, waits for the readers and drops the parts not
  // taken.
  void Finish() {
    LowerStop(0);
    for (std::thread& t : m_readers) t.join();
    m_readers.clear();
    m_parts.clear();
  }

 private:
  void Read(ztODBArena& arena) {
    for (;;) {
      size_t i = m_next.fetch_add(1);
      if (i >= m_stop.load()) return;
      // No exception may leave the thread: it would end the process.
      std::unique_ptr<FilePart> part;
      std::exception_ptr error;
      try {
        part = std::make_unique<FilePart>(&arena);
        part->result = ztRFXReadObjectIndexFile(m_files[i], m_docDirectory, part->ws, &part->settings, part->failure);
      } catch (...) {
        error = std::current_exception();
      }
      // Files after a failure are not read: a one-thread scan stops there.
      if (!part || part->result != 0 || error) LowerStop(i + 1);
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (part) {
          part->error = error;
          m_parts[i] = std::move(part);
        } else {
          m_lost[i] = error;
        }
      }
      m_ready.notify_all();
    }
  }

  void LowerStop(size_t stop) {
    size_t current = m_stop.load();
    while (stop < current && !m_stop.compare_exchange_weak(current, stop)) {
    }
    std::lock_guard<std::mutex> lock(m_mutex);  // Take waits under the lock
    m_ready.notify_all();
  }

  const std::vector<VQTUnicodeString>& m_files;
  const VQTUnicodeString& m_docDirectory;
  std::vector<ztODBArena*> m_arenas;               // one per reader, owned by the workspace
  std::vector<std::unique_ptr<FilePart>> m_parts;  // guarded by m_mutex
  std::vector<std::exception_ptr> m_lost;          // guarded by m_mutex: no memory for the part
  std::atomic<size_t> m_next{0};                   // next file to hand out
  std::atomic<size_t> m_stop;                      // files from here on are not read
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::vector<std::thread> m_readers;
};

}  // namespace

int ztRFXScanConcurrently(const std::vector<VQTUnicodeString>& files, const VQTUnicodeString& docDirectory,
                          ztODBWorkspace& ws, int threads) {
  size_t readers = threads < 1 ? 1 : static_cast<size_t>(threads);
  if (readers > files.size()) readers = files.size();
  if (readers == 0) return 0;
  Scan scan(files, docDirectory, ws, readers);
  scan.Start();
  int result = 0;
  std::exception_ptr error;
  for (size_t i = 0; i < files.size() && result == 0 && !error; ++i) {
    std::exception_ptr lost;
    std::unique_ptr<FilePart> part = scan.Take(i, lost);
    if (lost) {
      error = lost;
      break;
    }
    if (!part) break;
    ws.Absorb(part->ws);
    part->settings.Replay();
    result = part->result;
    error = part->error;
    if (result == -1) ztRFXPrintLine(stderr, "##Error SAX: %s \n", part->failure.c_str());
  }
  scan.Finish();
  if (error) std::rethrow_exception(error);
  return result;
}
