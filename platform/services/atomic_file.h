#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Writes one chunk to an open file descriptor; returns the bytes written or -1. Tests swap it
// for one that fails part-way, as a full disk or a crash would.
using ChunkWriter = std::function<long(int fd, const char* data, std::size_t size)>;

// Replaces `path` with `bytes` so that a failure at any point leaves the old file whole:
// the bytes go to a temporary file beside it, are flushed to disk, and the temporary file is
// renamed over the old one. On failure the temporary file is removed and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                         const ChunkWriter& writer = {});

// The name the write tries first for its temporary file beside `path`; when that name is taken
// (by anything: a file, a link, a folder) it tries the next ones, never opening what is there.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path, int attempt);

} // namespace platform
