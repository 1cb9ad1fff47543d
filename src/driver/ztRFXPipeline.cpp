#include "driver/ztRFXPipeline.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "driver/ztRFXMessages.h"
#include "driver/ztRFXThreads.h"
#include "framework/VQTFileSystem.h"
#include "framework/VQTMessage.h"
#include "linkscript/editJS.h"
#include "odb/ztODBWorkspace.h"
#include "pages/DeprecatedIndex.h"
#include "pages/EntryPage.h"
#include "pages/KindIndexes.h"
#include "pages/MasterIndex.h"
#include "pages/ObjectHierarchy.h"

namespace {

typedef int (*StepWriter)(VQTUnicodeString& indexDir, ztODBWorkspace& ws);

// The link script step: the same in both flavours.
int WriteLinkScript(VQTUnicodeString& indexDir, ztODBWorkspace&) {
  editJS linkScript;
  return linkScript.startEditJS(indexDir.ConvertToChar());
}

// One row per step, in the order the steps print: the progress lines that
// frame it and its writer in each flavour.
struct PipelineStep {
  const char* startLine;
  const char* endLine;
  StepWriter cpp;
  StepWriter idl;
};

const PipelineStep kSteps[] = {
    {"## start step: writing Main EntryPoint at %s \n", "## end   step: writing Main EntryPoint at %s \n\n",
     geneEntryPoint, idlGeneEntryPoint},
    {"## start step: writing WritingClassHierarchy at %s \n", "## end   step: writing WritingClassHierarchy at %s \n\n",
     geneTree, idlGeneTree},
    {"## start step: writing WritingMasterIndex at %s \n", "## end   step: writing WritingMasterIndex at %s \n\n",
     geneMasterIdx, idlGeneMasterIdx},
    {"## start step: writing WritingDeprecated at %s \n", "## end   step: writing WritingDeprecated at %s \n\n",
     geneDeprecated, idlGeneDeprecated},
    {"## start step: writing WritingIndex at %s \n", "## end   step: writing WritingIndex at %s \n\n", geneAllIdx,
     idlGeneAllIdx},
    {"## start step: writing editJSDB at %s \n", "## end   step: writing editJSDB at %s \n\n", WriteLinkScript,
     WriteLinkScript},
};
constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

// On several threads the longest steps start first (on a large API: master
// index, kind indexes, link script); what they print still comes out in
// step order.
constexpr size_t kStartOrder[kStepCount] = {2, 4, 5, 0, 1, 3};

enum class Flavour { kCpp, kIdl };

// A step framed by its progress lines; the writer's result.
int RunStep(const PipelineStep& step, Flavour flavour, VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  ztRFXPrintProgress(step.startLine);
  int result = (flavour == Flavour::kCpp ? step.cpp : step.idl)(indexDir, ws);
  ztRFXPrintProgress(step.endLine);
  return result;
}

// What a step run on a thread of its own left: its lines, its result.
struct StepOutcome {
  std::unique_ptr<VQTMessageCapture> lines;
  int result = 0;
  std::exception_ptr error;
  bool done = false;
};

// Links every class to its parent while the member list is sorted. The two
// never touch the same data: the links go to the classes' lists of derived
// classes, the sort reads names and writes each record's filing position.
// Parent links take a single thread; the sort takes the others as it can.
void LinkParentsWhileSorting(ztODBWorkspace& ws) {
  std::exception_ptr error;
  std::thread parents;
  try {
    parents = std::thread([&ws, &error] {
      try {
        ws.SolveFatherClass();
      } catch (...) {
        error = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    ws.SolveFatherClass();  // no thread to be had: one after the other
  }
  try {
    ws.SortMembers(ztRFXThreadCount());
    ws.GetMemberFacts();
  } catch (...) {
    if (parents.joinable()) parents.join();
    throw;
  }
  if (parents.joinable()) parents.join();
  if (error) std::rethrow_exception(error);
}

// Runs every step on up to `threads` threads, each step's lines kept and
// printed in step order as soon as the steps before it are done. The
// writers only read the workspace: its member list is sorted beforehand.
// True when a step failed.
bool RunStepsConcurrently(Flavour flavour, VQTUnicodeString& indexDir, ztODBWorkspace& ws, size_t threads) {
  LinkParentsWhileSorting(ws);
  StepOutcome outcomes[kStepCount];
  std::mutex mutex;
  std::condition_variable doneCv;
  size_t next = 0;  // into kStartOrder, under `mutex`
  auto work = [&] {
    for (;;) {
      size_t step;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (next == kStepCount) return;
        step = kStartOrder[next++];
      }
      // No exception may leave the thread: it would end the process.
      std::unique_ptr<VQTMessageCapture> lines;
      int result = 0;
      std::exception_ptr error;
      try {
        lines = std::make_unique<VQTMessageCapture>();
        result = RunStep(kSteps[step], flavour, indexDir, ws);
      } catch (...) {
        error = std::current_exception();
      }
      if (lines) lines->End();
      {
        std::lock_guard<std::mutex> lock(mutex);
        outcomes[step].lines = std::move(lines);
        outcomes[step].result = result;
        outcomes[step].error = error;
        outcomes[step].done = true;
      }
      doneCv.notify_all();
    }
  };
  std::vector<std::thread> pool;
  // Whichever way this function leaves, the threads are joined first: a
  // thread still joinable when `pool` dies ends the process.
  struct Joiner {
    std::vector<std::thread>& pool;
    ~Joiner() {
      for (std::thread& t : pool)
        if (t.joinable()) t.join();
    }
  } joiner{pool};
  try {
    pool.reserve(threads);
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
  } catch (...) {
    if (pool.empty()) throw;  // no step runs: the caller reports it
  }
  bool failed = false;
  std::exception_ptr error;
  for (size_t step = 0; step < kStepCount; ++step) {
    std::unique_lock<std::mutex> lock(mutex);
    doneCv.wait(lock, [&] { return outcomes[step].done; });
    lock.unlock();
    if (error) continue;  // a one-thread run would have stopped at the error
    if (outcomes[step].lines) outcomes[step].lines->Print();
    if (outcomes[step].result != 0) failed = true;
    error = outcomes[step].error;
  }
  for (std::thread& t : pool) t.join();
  if (error) std::rethrow_exception(error);
  return failed;
}

int RunPipeline(VQTUnicodeString& docDirectory, ztODBWorkspace& ws, Flavour flavour) {
  VQTUnicodeString* resolved = nullptr;
  if (VQTGetRealPath(docDirectory, resolved, 0) != 0 || !resolved || !VQTIsDirectory(resolved->ConvertToChar())) {
    ztRFXPrintLine(stdout, "#Error while open directory %s \n",
                   resolved ? resolved->ConvertToChar() : docDirectory.ConvertToChar());
    delete resolved;
    return 1;
  }
  std::unique_ptr<VQTUnicodeString> owned(resolved);
  VQTUnicodeString& indexDir = *resolved;
  if (VQTMakePath(indexDir, "_index") < 0) {
    ztRFXPrintLine(stdout, "#Error: cannot create _index path\n");
    return 1;
  }
  if (!VQTIsDirectory(indexDir.ConvertToChar())) {
    ztRFXPrintLine(stdout, "#Error while open _index directory %s \n", indexDir.ConvertToChar());
    return 1;
  }

  size_t threads = static_cast<size_t>(ztRFXThreadCount());
  if (threads > kStepCount) threads = kStepCount;
  if (threads > 1) return RunStepsConcurrently(flavour, indexDir, ws, threads) ? 1 : 0;
  ws.SolveFatherClass();
  bool failed = false;
  for (const PipelineStep& step : kSteps)
    if (RunStep(step, flavour, indexDir, ws) != 0) failed = true;
  return failed ? 1 : 0;
}

}  // namespace

int ztRFXCreateNaviData(VQTUnicodeString& docDirectory, ztODBWorkspace& ws) {
  return RunPipeline(docDirectory, ws, Flavour::kCpp);
}

int idlRFXData(VQTUnicodeString& docDirectory, ztODBWorkspace& ws) {
  return RunPipeline(docDirectory, ws, Flavour::kIdl);
}
