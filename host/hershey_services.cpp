/*
 * Finds the Hershey font file, loads it into one malloc'd block and keeps that block for the
 * process. A search tries each directory in turn through load_font, which gives 0 for a file it
 * cannot use, so the search goes on to the next place. The outcome, good or bad, stays in the
 * loader() state and decides whether a later call touches the disk. The remaining services are
 * fixed answers.
 */
#include "host/hershey_services.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/hershey_font_file.h"
#include "host/host.h"

#ifndef RT_INSTALLED_DATA_DIR
#define RT_INSTALLED_DATA_DIR "/usr/local/share/ombra"
#endif

namespace host {

namespace {

namespace hf = hershey_file;

// The outcome of the last search. BLOCK is 0 while no font is loaded; search_failed tells a search
// that found nothing from one never made.
struct FontLoader {
  uint32_t block = 0;
  bool search_failed = false;
};

FontLoader& loader() {
  static FontLoader state;
  return state;
}

std::string program_directory() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
  // may be incomplete and counts as unknown.
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  path.resize(static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// share/ombra beside the library's own lib directory: the installed data
// of a tree that was moved or packaged under another prefix.
std::string data_directory_beside_library() {
  // The address of a function in this library lets module_path name the library's file rather than
  // the program's.
  const std::string library = module_path(reinterpret_cast<const void*>(&initialise_hershey));
  const size_t slash = library.rfind('/');
  return slash == std::string::npos ? "" : library.substr(0, slash) + "/../share/ombra";
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// The block of the font file at PATH, or 0 when it is missing, not in the
// format or shorter than its header says.
uint32_t load_font(const std::string& path) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return 0;
  unsigned char bytes[hf::kHeaderBytes];
  if (std::fread(bytes, 1, sizeof bytes, file.get()) != sizeof bytes) return 0;
  const auto header = hf::read_header(bytes);
  if (!header) return 0;
  // The counts were bounded by read_header, so the size stays small: at most 8 + 4 + 2 x (65535 +
  // 65535) = 262152 bytes.
  void* storage = std::malloc(static_cast<size_t>(hf::storage_bytes(*header)));
  if (!storage) return 0;
  const uint32_t block = hf::lay_out(storage, *header);
  const auto size = static_cast<size_t>(hf::data_bytes(*header));
  // The data goes straight into its final place. A short file gives up the storage here, since no
  // caller learns of it; bytes past the expected size are ignored.
  if (std::fread(hf::data(block), 1, size, file.get()) != size) {
    std::free(storage);
    return 0;
  }
  return block;
}

}  // namespace

std::string installed_data_directory() { return RT_INSTALLED_DATA_DIR; }

uint32_t initialise_hershey(bool search_again) {
  FontLoader& s = loader();
  // With a block loaded this returns it even when search_again is true; after a failure without
  // search_again it returns the 0 held in block.
  if (s.block != 0 || (s.search_failed && !search_again)) return s.block;
  for (const std::string& dir :
       {std::string("."), program_directory(), installed_data_directory(), data_directory_beside_library()}) {
    // An unknown directory is empty, and joining it would look for the file in the root directory.
    if (dir.empty()) continue;
    s.block = load_font(dir + "/HERSHEY.FNT");
    if (s.block != 0) break;
  }
  s.search_failed = s.block == 0;
  return s.block;
}

void forget_hershey_font() {
  FontLoader& s = loader();
  // The block address lies 8 bytes into the allocation, so free needs the start that storage_of
  // recovers. Block addresses handed out earlier are dead after this.
  if (s.block != 0) std::free(hf::storage_of(s.block));
  s = FontLoader{};
}

int32_t set_text_attribute(const int16_t*, const float*, const float*, const float*) { return 0; }
void delete_polygon(const int16_t*, int16_t* err) { *err = 0; }
void delete_allocation(uint32_t) {}
void release_screen_block(int32_t) {}

}  // namespace host
