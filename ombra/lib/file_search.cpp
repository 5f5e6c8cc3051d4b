// Listings of the files matching a pattern: FILES#, GET_FILES# and the C
// search routines.  A search reads the pattern's directory once, keeps the
// matching names in byte order, and hands them out one at a time.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include "host/ombra_services.h"
#include "ombra/files.h"
#include "ombra/frame/errors.h"
#include "ombra/lib/host_names.h"
#include "ombra/lib/paths.h"
#include "ombra/lib/wildcard.h"

namespace {

constexpr int16_t kNothingFound = 2;
constexpr int16_t kTooMany = 34;
constexpr size_t kDestination = 260;

struct Found {
  std::string name;  // bare, or with the directory's absolute name
  int16_t attr = 0x80, date = 0, time = 0;
  int32_t size = 0;
};

struct Search {
  std::vector<Found> files;
  size_t next = 0;
};

// DOS packing of the local time T; both words 0 outside 1980-2107.
void pack_time(time_t t, int16_t* date, int16_t* time) {
  std::tm tm{};
  *date = *time = 0;
  if (!::localtime_r(&t, &tm) || tm.tm_year < 80 || tm.tm_year > 207) return;
  *date = static_cast<int16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  *time = static_cast<int16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

void describe(const std::string& path, Found* f) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return;
  int16_t a = 0;
  if (S_ISDIR(st.st_mode)) a |= 0x10;
  if (!(st.st_mode & S_IWUSR)) a |= 0x01;
  f->attr = a ? a : 0x80;
  pack_time(st.st_mtim.tv_sec, &f->date, &f->time);
  f->size = static_cast<int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
}

// "*.*" also takes names without a dot.
bool matches(std::string_view pattern, std::string_view name) {
  return pattern == "*.*" || ombra::wild_match(pattern, name);
}

// The files of PATTERN's directory that match its last part; 0, or the
// host error number of opening or reading the directory.
int list_files(std::string_view pattern, bool full_names, Search* search) {
  pattern = ombra::trim_right(pattern);
  const size_t slash = pattern.rfind('/');
  const std::string dir(slash == std::string_view::npos ? std::string_view("./") : pattern.substr(0, slash + 1));
  const std::string_view last = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  std::string prefix;
  if (full_names && ombra::absolute_name(dir, &prefix) != 0) return errno ? errno : -1;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return errno ? errno : -1;
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == ".." || !matches(last, name)) continue;
    Found f;
    f.name = full_names ? prefix + std::string(name) : std::string(name);
    describe(dir + std::string(name), &f);
    search->files.push_back(std::move(f));
  }
  const int error = errno;
  ::closedir(d);
  std::sort(search->files.begin(), search->files.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  return error;
}

// Open searches by handle.
struct Searches {
  std::map<int32_t, Search> open;
  int32_t last = -1;
  int32_t single = -1;  // the search of getfirstfilename and getnextfilename
};

Searches& searches() {
  static Searches s;
  return s;
}

Search* find_search(int32_t handle) {
  auto it = searches().open.find(handle);
  return it == searches().open.end() ? nullptr : &it->second;
}

// Copies NAME into a C destination of at most 260 bytes.
void put_destination(char* destination, std::string_view name) {
  const size_t n = std::min(name.size(), kDestination - 1);
  std::memcpy(destination, name.data(), n);
  destination[n] = '\0';
}

// The next file of HANDLE into DESTINATION and PROPERTIES (when given);
// the handle, or -1 when there is none.
int32_t hand_out(int32_t handle, char* destination, Found* properties) {
  Search* s = find_search(handle);
  if (!s || s->next >= s->files.size()) return -1;
  const Found& f = s->files[s->next++];
  put_destination(destination, f.name);
  if (properties) *properties = f;
  return handle;
}

int32_t start_search(const char* pattern, bool full_names, char* destination, Found* properties) {
  Search s;
  const int error = list_files(pattern ? pattern : "", full_names, &s);
  if (error || s.files.empty()) {
    errno = error ? error : ENOENT;
    return -1;
  }
  Searches& all = searches();
  const int32_t handle = all.last = all.last == INT32_MAX ? 0 : all.last + 1;
  all.open[handle] = std::move(s);
  return hand_out(handle, destination, properties);
}

void store(const Found& f, int16_t* attr, int16_t* date, int16_t* time, int32_t* size) {
  *attr = f.attr;
  *date = f.date;
  *time = f.time;
  *size = f.size;
}

char* element(char* names, int32_t names_len, size_t i) {
  return names + static_cast<ptrdiff_t>(i) * std::max(names_len, 0);
}

}  // namespace

extern "C" {

RT_API int32_t __get_first_filename(const char* pattern, char* destination, int16_t* attr, int16_t* date,
                                    int16_t* time, int32_t* size) {
  Found f;
  const int32_t handle = start_search(pattern, true, destination, &f);
  if (handle >= 0) store(f, attr, date, time, size);
  return handle;
}

RT_API int32_t __get_next_filename(char* destination, int32_t handle, int16_t* attr, int16_t* date, int16_t* time,
                                   int32_t* size) {
  Found f;
  const int32_t result = hand_out(handle, destination, &f);
  if (result >= 0) store(f, attr, date, time, size);
  return result;
}

RT_API int32_t __get_first_file_name(const char* pattern, char* destination) {
  return start_search(pattern, false, destination, nullptr);
}

RT_API int32_t __get_next_file_name(char* destination, int32_t handle) {
  return hand_out(handle, destination, nullptr);
}

RT_API int32_t __close_get_next(int32_t handle) { return searches().open.erase(handle) ? 0 : 1; }

// One search at a time, kept between the calls.
RT_API int getfirstfilename(const char* pattern, char* destination) {
  int32_t& single = searches().single;
  __close_get_next(single);
  single = start_search(pattern, false, destination, nullptr);
  if (single < 0) destination[0] = '\0';
  return single < 0 ? -1 : 0;
}

RT_API int getnextfilename(char* destination) {
  if (hand_out(searches().single, destination, nullptr) >= 0) return 0;
  destination[0] = '\0';
  return -1;
}

RT_API int getdents_(void) { return 0; }

RT_API void FILES_h(const char* pattern, int16_t* n, const int16_t* nmax, char* names, int16_t* attr, int16_t* date,
                    int16_t* time, int32_t* size, int32_t pattern_len, int32_t names_len) {
  Search s;
  list_files(ombra::fstr(pattern, pattern_len), true, &s);
  const size_t count = std::min(s.files.size(), static_cast<size_t>(std::max<int16_t>(*nmax, 0)));
  for (size_t i = 0; i < count; ++i) {
    ombra::assign(element(names, names_len, i), names_len, s.files[i].name);
    store(s.files[i], attr + i, date + i, time + i, size + i);
  }
  *n = static_cast<int16_t>(count);
}

// ERROR 0 at the end of a listing, 2 when nothing matched, 34 when more
// than NMAX did, or the error of reading the directory.
RT_API void GET_FILES_h(const char* pattern, char* names, const int16_t* nmax, int16_t* n, int16_t* error,
                        int32_t pattern_len, int32_t names_len) {
  Search s;
  const int read_error = list_files(ombra::fstr(pattern, pattern_len), false, &s);
  const size_t limit = static_cast<size_t>(std::max<int16_t>(*nmax, 0));
  const size_t count = std::min(s.files.size(), limit);
  for (size_t i = 0; i < count; ++i) ombra::assign(element(names, names_len, i), names_len, s.files[i].name);
  *n = static_cast<int16_t>(count);
  if (s.files.size() > limit)
    *error = kTooMany;
  else if (read_error)
    *error = static_cast<int16_t>(read_error);
  else
    *error = s.files.empty() ? kNothingFound : 0;
}

RT_API void DIRENT_h(void) {
  constexpr std::string_view text = "In DIRENT@ - dummied out at present";
  host::console_line(host::Console::error, text.data(), static_cast<int32_t>(text.size()));
  ombra::exit_program(1);
}

}  // extern "C"
