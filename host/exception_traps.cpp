// Exception traps over POSIX signals: SIGSEGV and SIGBUS (access violation,
// stack overflow on an alternate signal stack), SIGFPE by si_code, SIGILL.
// The signal handler fills a Win32-shaped exception record and context from
// siginfo and ucontext, calls the Fortran handler and, when it resumes,
// copies the context back (x87 exception flags cleared for a floating
// trap, or it would trap again without end).
#include "host/exception_traps.h"

#include <signal.h>
#include <ucontext.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// The Win32 shapes: EXCEPTION_RECORD (80 bytes) and the i386 CONTEXT (716).
struct ExceptionRecord {
  uint32_t code, flags, record, address, parameter_count;
  uint32_t information[15];
};
// The fields lie at fixed offsets without padding: 5 words and 15 words of 4 bytes make 80.
static_assert(sizeof(ExceptionRecord) == 80);

struct FloatingSaveArea {
  uint32_t control, status, tag, error_offset, error_selector, data_offset, data_selector;
  uint8_t registers[80];
  uint32_t cr0_npx_state;
};
static_assert(sizeof(FloatingSaveArea) == 112);

struct Context {
  uint32_t flags;
  uint32_t dr[6];
  FloatingSaveArea fp;
  uint32_t gs, fs, es, ds, edi, esi, ebx, edx, ecx, eax, ebp, eip, cs, eflags, esp, ss;
  uint8_t extended[512];
};
// 4 + 24 + 112 + 16 registers of 4 + 512 = 716. With no padding, cannot_progress can compare two
// contexts by memcmp.
static_assert(sizeof(Context) == 716);

constexpr uint32_t kContextFull = 0x1001Fu;  // i386: control, integer, segments, float, debug

enum Code : uint32_t {
  kAccess = 0xC0000005u,
  kIllegal = 0xC000001Du,
  kFloatDenormal = 0xC000008Du,
  kFloatDivide = 0xC000008Eu,
  kFloatInexact = 0xC000008Fu,
  kFloatInvalid = 0xC0000090u,
  kFloatOverflow = 0xC0000091u,
  kFloatStack = 0xC0000092u,
  kFloatUnderflow = 0xC0000093u,
  kIntDivide = 0xC0000094u,
  kIntOverflow = 0xC0000095u,
  kStackOverflow = 0xC00000FDu,
};

// Ties an exception code to the signal that delivers it; x87_mask is 0 where no x87 mask bit
// governs the exception.
struct CodeInfo {
  uint32_t code;
  int signal;
  uint16_t x87_mask;  // the exception's mask bit in the x87 control word
};

// The position here is also the index into Traps::handlers. Each code that code_of can return must
// have an entry, because on_signal uses the index without testing for -1. kFloatInvalid and
// kFloatStack share bit 0x01, since the x87 raises a stack fault as an invalid operation.
constexpr std::array<CodeInfo, 12> kCodes = {{
    {kAccess, SIGSEGV, 0},       {kIllegal, SIGILL, 0},          {kFloatDenormal, SIGFPE, 0x02},
    {kFloatDivide, SIGFPE, 0x04}, {kFloatInexact, SIGFPE, 0x20},  {kFloatInvalid, SIGFPE, 0x01},
    {kFloatOverflow, SIGFPE, 0x08}, {kFloatStack, SIGFPE, 0x01}, {kFloatUnderflow, SIGFPE, 0x10},
    {kIntDivide, SIGFPE, 0},     {kIntOverflow, SIGFPE, 0},      {kStackOverflow, SIGSEGV, 0},
}};

int index_of(uint32_t code) {
  for (size_t k = 0; k < kCodes.size(); ++k)
    if (kCodes[k].code == code) return static_cast<int>(k);
  return -1;
}

constexpr size_t kAlternateStack = 64 * 1024;
constexpr int kRepeatLimit = 64;  // identical unchanged resumptions before the default action

// State shared by the signal handler and the public functions. record and context describe the
// latest trap passed to a handler and stay readable after it; repeat_eip, repeat_address and
// repeats belong to cannot_progress.
struct Traps {
  std::array<TrapHandler, kCodes.size()> handlers{};
  uint32_t caught = 0;
  ExceptionRecord record{};
  Context context{};
  int32_t underflow_flag = 0;
  int32_t underflows = 0;
  void* alternate_stack = nullptr;
  uint32_t repeat_eip = 0, repeat_address = 0;
  int repeats = 0;
};

// set_exception_trap calls this before it installs a signal action, so the static is already
// constructed when on_signal first needs it.
Traps& traps() {
  static Traps t;
  return t;
}

uint16_t control_word() {
  uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}
// Pending exception flags are cleared before the new word is loaded; otherwise unmasking an
// exception whose flag is already set would trap at the next waiting floating instruction.
void load_control_word(uint16_t cw) { asm volatile("fnclex\n\tfldcw %0" : : "m"(cw)); }

// Relies on the floating codes being contiguous, 0xC000008D to 0xC0000093; the integer codes
// 0xC0000094 and 0xC0000095 fall just outside.
bool is_floating(uint32_t code) { return code >= kFloatDenormal && code <= kFloatUnderflow; }

// The code of a SIGFPE from its si_code and the x87 status.
uint32_t fpe_code(int si_code, const ucontext_t* uc) {
  switch (si_code) {
    case FPE_INTDIV: return kIntDivide;
    case FPE_INTOVF: return kIntOverflow;
    case FPE_FLTDIV: return kFloatDivide;
    case FPE_FLTOVF: return kFloatOverflow;
    case FPE_FLTUND: return kFloatUnderflow;
    case FPE_FLTRES: return kFloatInexact;
    default: break;
  }
  const uint32_t sw = uc->uc_mcontext.fpregs ? uc->uc_mcontext.fpregs->sw : 0;
  // Tested first because a stack fault also sets the invalid flag, and would otherwise be
  // indistinguishable from a plain invalid operation.
  if (sw & 0x40) return kFloatStack;
  if (sw & 0x02) return kFloatDenormal;
  return kFloatInvalid;
}

// A SIGSEGV within the alternate stack's reach below the stack pointer is
// a stack overflow.
uint32_t segv_code(const siginfo_t* si, const ucontext_t* uc) {
  const auto addr = reinterpret_cast<uintptr_t>(si->si_addr);
  const auto esp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_UESP]);
  // With esp at 0xBFFF0000, addresses from 0xBFFE0000 to 0xBFFF0040 count as stack overflow. The
  // 64 bytes above allow for an access slightly over the stack pointer.
  if (addr + kAlternateStack >= esp && addr <= esp + 64) return kStackOverflow;
  return kAccess;
}

// SIGBUS has no case of its own and is classified like SIGSEGV.
uint32_t code_of(int sig, const siginfo_t* si, const ucontext_t* uc) {
  if (sig == SIGFPE) return fpe_code(si->si_code, uc);
  if (sig == SIGILL) return kIllegal;
  return segv_code(si, uc);
}

// Rebuilds both structures from zero, so nothing from an earlier trap remains; dr and extended
// stay 0.
void fill(Traps& t, uint32_t code, const siginfo_t* si, const ucontext_t* uc) {
  const greg_t* g = uc->uc_mcontext.gregs;
  Context& c = t.context;
  c = Context{};
  c.flags = kContextFull;
  c.gs = g[REG_GS], c.fs = g[REG_FS], c.es = g[REG_ES], c.ds = g[REG_DS];
  c.edi = g[REG_EDI], c.esi = g[REG_ESI], c.ebx = g[REG_EBX], c.edx = g[REG_EDX];
  c.ecx = g[REG_ECX], c.eax = g[REG_EAX], c.ebp = g[REG_EBP], c.eip = g[REG_EIP];
  c.cs = g[REG_CS], c.eflags = g[REG_EFL], c.esp = g[REG_UESP], c.ss = g[REG_SS];
  uint32_t address = c.eip;
  if (const fpregset_t fp = uc->uc_mcontext.fpregs) {
    c.fp.control = fp->cw, c.fp.status = fp->sw, c.fp.tag = fp->tag;
    c.fp.error_offset = fp->ipoff, c.fp.error_selector = fp->cssel;
    c.fp.data_offset = fp->dataoff, c.fp.data_selector = fp->datasel;
    std::memcpy(c.fp.registers, fp->_st, sizeof c.fp.registers);
    // The x87 reports an exception at the next waiting floating instruction, so eip is already
    // past the culprit; ipoff holds the address of the instruction that caused it.
    if (is_floating(code)) address = fp->ipoff;
  }
  ExceptionRecord& r = t.record;
  r = ExceptionRecord{};
  r.code = code;
  r.address = address;
  if (code == kAccess || code == kStackOverflow) {
    r.parameter_count = 2;
    // Bit 1 of the page-fault error code is set for a write, so this is 1 for a write and 0 for a
    // read.
    r.information[0] = (g[REG_ERR] & 2) ? 1 : 0;
    r.information[1] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(si->si_addr));
  }
}

// The handler's context back into the interrupted state.
void copy_back(const Context& c, uint32_t code, ucontext_t* uc) {
  greg_t* g = uc->uc_mcontext.gregs;
  g[REG_EDI] = c.edi, g[REG_ESI] = c.esi, g[REG_EBX] = c.ebx, g[REG_EDX] = c.edx;
  g[REG_ECX] = c.ecx, g[REG_EAX] = c.eax, g[REG_EBP] = c.ebp, g[REG_EIP] = c.eip;
  // fill reads REG_UESP, but the return from the signal loads the stack pointer from REG_ESP, so
  // both are set.
  g[REG_EFL] = c.eflags, g[REG_UESP] = c.esp, g[REG_ESP] = c.esp;
  if (const fpregset_t fp = uc->uc_mcontext.fpregs) {
    fp->cw = c.fp.control;
    fp->sw = c.fp.status;
    std::memcpy(fp->_st, c.fp.registers, sizeof c.fp.registers);
    if (is_floating(code)) fp->sw &= ~0x80FFu;  // exception flags, summary and busy
  }
}

// Only installs the default action. When on_signal returns after this, the faulting instruction
// runs again and the process ends with that signal.
void default_action(int sig) {
  struct sigaction sa{};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// Resuming unchanged at a fault that repeats exactly cannot progress:
// integer division, an illegal instruction and a stack overflow always
// fault again; an access violation is given a few tries (the handler may
// have made the memory accessible).
bool cannot_progress(Traps& t, uint32_t code, const Context& before) {
  // These can move on with an unchanged context: copy_back clears the floating flags, and after an
  // integer overflow trap eip is already past the instruction.
  if (is_floating(code) || code == kIntOverflow) return false;
  const bool unchanged = std::memcmp(&before, &t.context, sizeof before) == 0;
  if (!unchanged) return false;
  if (code != kAccess) return true;
  // The first fault at a place sets repeats to 0 and the next 64 identical ones still resume; the
  // one after makes repeats 65 and returns true.
  if (t.repeat_eip == before.eip && t.repeat_address == t.record.information[1]) return ++t.repeats > kRepeatLimit;
  t.repeat_eip = before.eip;
  t.repeat_address = t.record.information[1];
  t.repeats = 0;
  return false;
}

// Classifies the signal, fills record and context, and calls the Fortran handler, which may edit
// the context in place. A result of -1 asks to resume, and the context is then copied back; any
// other result, or a resumption that cannot progress, leads to the default action.
void on_signal(int sig, siginfo_t* si, void* raw) {
  auto* uc = static_cast<ucontext_t*>(raw);
  Traps& t = traps();
  uint32_t code = code_of(sig, si, uc);
  int k = index_of(code);
  // Without its own handler a stack overflow goes to the access handler; code changes too, so
  // exception_caught and the record report an access violation.
  if (code == kStackOverflow && !t.handlers[k]) k = index_of(code = kAccess);
  if (!t.handlers[k]) return default_action(sig);
  t.caught = code;
  if (code == kFloatUnderflow) ++t.underflows;
  fill(t, code, si, uc);
  const Context before = t.context;
  if (t.handlers[k]() != -1 || cannot_progress(t, code, before)) return default_action(sig);
  copy_back(t.context, code, uc);
}

// Allocated once and never freed, since the kernel keeps using it. If malloc fails, signals are
// handled on the normal stack.
void alternate_stack(Traps& t) {
  if (t.alternate_stack) return;
  t.alternate_stack = std::malloc(kAlternateStack);
  if (!t.alternate_stack) return;
  stack_t ss{};
  ss.ss_sp = t.alternate_stack;
  ss.ss_size = kAlternateStack;
  sigaltstack(&ss, nullptr);
}

void install(Traps& t, int sig) {
  alternate_stack(t);
  struct sigaction sa{};
  sa.sa_sigaction = on_signal;
  // SA_ONSTACK lets the handler run when the normal stack is exhausted. SA_NODEFER keeps the
  // signal unblocked meanwhile, so a handler that leaves by a jump does not leave it blocked.
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
  if (sig == SIGSEGV) sigaction(SIGBUS, &sa, nullptr);
}

bool signal_in_use(const Traps& t, int sig) {
  for (size_t k = 0; k < kCodes.size(); ++k)
    if (kCodes[k].signal == sig && t.handlers[k]) return true;
  return false;
}

}  // namespace

// Returns the previous handler as a 32-bit address, 0 if there was none, or -1 for an unknown
// code. The handler is stored and the signal action installed before the exception is unmasked, so
// the first trap finds both.
int32_t set_exception_trap(int32_t code, TrapHandler handler) {
  const int k = index_of(static_cast<uint32_t>(code));
  if (k < 0) return -1;
  Traps& t = traps();
  const TrapHandler previous = t.handlers[k];
  t.handlers[k] = handler;
  if (handler) install(t, kCodes[k].signal);
  if (kCodes[k].x87_mask) {
    const uint16_t cw = control_word();
    // A set bit masks the exception. For kFloatDivide, a control word of 0x037F becomes 0x037B
    // with a handler and returns to 0x037F without one.
    load_control_word(handler ? cw & ~kCodes[k].x87_mask : cw | kCodes[k].x87_mask);
  }
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(previous));
}

void reset_exception(int32_t code) {
  const int k = index_of(static_cast<uint32_t>(code));
  if (k < 0) return;
  Traps& t = traps();
  t.handlers[k] = nullptr;
  // Several codes share a signal: resetting kFloatDivide while kIntDivide still has a handler must
  // leave SIGFPE installed.
  if (!signal_in_use(t, kCodes[k].signal)) {
    default_action(kCodes[k].signal);
    if (kCodes[k].signal == SIGSEGV) default_action(SIGBUS);
  }
  if (kCodes[k].x87_mask) load_control_word(control_word() | kCodes[k].x87_mask);
}

int32_t exception_caught() { return static_cast<int32_t>(traps().caught); }
uint32_t exception_address() { return traps().record.address; }
void* exception_record() { return &traps().record; }
// Points at the live context, so what a running handler changes through it reaches the interrupted
// code by copy_back.
void* exception_context() { return &traps().context; }

// a and b are addresses of 32-bit integers, skipped when 0: a receives the faulting address, b
// receives 1 for a write or 0 for a read. Both receive 0 when the last trap was not a memory
// fault.
void access_details(uint32_t a, uint32_t b, uint32_t) {
  const ExceptionRecord& r = traps().record;
  const bool access = r.code == kAccess || r.code == kStackOverflow;
  if (a) *reinterpret_cast<int32_t*>(static_cast<uintptr_t>(a)) = access ? static_cast<int32_t>(r.information[1]) : 0;
  if (b) *reinterpret_cast<int32_t*>(static_cast<uintptr_t>(b)) = access ? static_cast<int32_t>(r.information[0]) : 0;
}

void set_underflow_flag(int32_t flag) { traps().underflow_flag = flag; }

// Clears the sticky underflow flag, bit 0x10 in both the x87 status word and MXCSR, and returns 1
// if either had it set.
int32_t clear_flt_underflow() {
  struct {
    uint16_t cw, pad0, sw, pad1;
    uint32_t rest[5];
  } env;
  // fnstenv also masks all x87 exceptions; the fldenv below restores the saved control word along
  // with the changed status.
  asm volatile("fnstenv %0" : "=m"(env));
  uint32_t mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  const int32_t was = ((env.sw | mxcsr) & 0x10) ? 1 : 0;
  env.sw &= static_cast<uint16_t>(~0x10u);
  mxcsr &= ~0x10u;
  asm volatile("fldenv %0\n\tldmxcsr %1" : : "m"(env), "m"(mxcsr));
  return was;
}

int32_t trapped_underflows() { return traps().underflows; }

}  // namespace host
