#pragma once

#include <windows.h>

#include <utility>

namespace tidora {

// The one owner of a handle the system gives out: closed when the owner
// goes, by the traits of its kind, which name the value that holds nothing
// (Invalid) and the system's close (Close, false when it failed).
template <typename Traits>
class UniqueHandle {
 public:
  using Native = typename Traits::Native;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Native handle) noexcept : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.Release();
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Close(); }

  bool IsValid() const noexcept { return handle_ != Traits::Invalid(); }
  Native Get() const noexcept { return handle_; }
  // Hands the handle on: whoever takes it closes it.
  Native Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
  // Closes it now. False when the system says the close failed, which for
  // a file just written may mean its last bytes are lost; true when there
  // was nothing to close.
  bool Close() noexcept { return !IsValid() || Traits::Close(Release()); }

 private:
  Native handle_ = Traits::Invalid();
};

// A file or folder that CreateFileW opened.
struct FileHandleTraits {
  using Native = HANDLE;
  static Native Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static bool Close(Native handle) noexcept { return CloseHandle(handle) != 0; }
};
using FileHandle = UniqueHandle<FileHandleTraits>;
// Any other kernel object: a process, a token, a mutex. Closed as a file
// is, but "nothing" is null.
struct KernelObjectTraits : FileHandleTraits {
  static Native Invalid() noexcept { return nullptr; }
};
using KernelObject = UniqueHandle<KernelObjectTraits>;

// A listing that FindFirstFileExW began.
struct FolderSearchTraits {
  using Native = HANDLE;
  static Native Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static bool Close(Native search) noexcept { return FindClose(search) != 0; }
};
using FolderSearch = UniqueHandle<FolderSearchTraits>;

// Memory that a system function allocated for its caller.
struct LocalMemoryTraits {
  using Native = HLOCAL;
  static Native Invalid() noexcept { return nullptr; }
  static bool Close(Native memory) noexcept { return LocalFree(memory) == nullptr; }
};
using LocalMemory = UniqueHandle<LocalMemoryTraits>;

// Work handed to the process's thread pool. Its close cannot fail.
template <typename Pooled, void(WINAPI* kClose)(Pooled)>
struct PoolTraits {
  using Native = Pooled;
  static Native Invalid() noexcept { return nullptr; }
  static bool Close(Native pooled) noexcept {
    kClose(pooled);
    return true;
  }
};
using PoolWork = UniqueHandle<PoolTraits<PTP_WORK, CloseThreadpoolWork>>;

}  // namespace tidora
