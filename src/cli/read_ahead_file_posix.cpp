#include "cli/read_ahead_file.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// A ring of pieces: the thread fills them in order while they are free, the
// reader takes them in the same order and frees each once used up.
class CReadAheadFile final : public CByteFile {
  public:
    explicit CReadAheadFile(std::unique_ptr<CByteFile> file) : m_file(std::move(file)) { Start(); }
    ~CReadAheadFile() override { Stop(); }

    int Read(char* buffer, int count) override {
        if (m_bDirect) return m_file->Read(buffer, count);
        int done = 0;
        while (done < count) {
            Piece& piece = m_pieces[m_nReading % kPieces];
            if (!m_bHolding) {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_ready.wait(lock, [&] { return m_nFilled > m_nReading; });
                m_bHolding = true;
                m_nAt = 0;
            }
            if (piece.error) std::rethrow_exception(piece.error);
            const size_t take = std::min(piece.size - m_nAt, static_cast<size_t>(count - done));
            std::memcpy(buffer + done, piece.bytes.get() + m_nAt, take);
            m_nAt += take;
            done += static_cast<int>(take);
            if (m_nAt < piece.size) continue;
            if (piece.last) break;
            // The piece is used up: its buffer is free for the thread again.
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_nReading;
                m_bHolding = false;
            }
            m_free.notify_one();
        }
        return done;
    }

    void Rewind() override {
        Stop();
        m_file->Rewind();
        Start();
    }

  private:
    static constexpr size_t kPieces = 4;
    static constexpr size_t kPieceSize = size_t{64} << 10;

    struct Piece {
        // Left unset: the thread's first read touches it, not the reader.
        std::unique_ptr<char[]> bytes{new char[kPieceSize]};
        size_t size = 0;
        bool last = false;
        std::exception_ptr error;
    };

    void Start() {
        m_nFilled = m_nReading = 0;
        m_bHolding = false;
        m_bStop = false;
        m_bDirect = false;
        try {
            m_thread = std::thread([this] { Fill(); });
        } catch (const std::system_error&) {
            // No thread to spare: the file is read as it stands.
            m_bDirect = true;
        }
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_free.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

    // The thread: fills free pieces in order until the end, an error or a stop.
    void Fill() {
        for (size_t k = 0;; ++k) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_free.wait(lock, [&] { return m_bStop || k < m_nReading + kPieces; });
                if (m_bStop) return;
            }
            Piece& piece = m_pieces[k % kPieces];
            piece.error = nullptr;
            try {
                piece.size =
                    static_cast<size_t>(m_file->Read(piece.bytes.get(), static_cast<int>(kPieceSize)));
                piece.last = piece.size < kPieceSize;
            } catch (...) {
                // Whatever the read threw is thrown to the reader at this place.
                piece.size = 0;
                piece.last = true;
                piece.error = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_nFilled = k + 1;
            }
            m_ready.notify_one();
            if (piece.last) return;
        }
    }

    std::unique_ptr<CByteFile> m_file;
    Piece m_pieces[kPieces];
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_ready; // a piece was filled
    std::condition_variable m_free;  // a piece was used up, or the thread is to stop
    size_t m_nFilled = 0;            // pieces filled so far (the thread's count)
    size_t m_nReading = 0;           // the piece the reader is on
    size_t m_nAt = 0;                // the reader's place in it
    bool m_bHolding = false;         // the reader has waited for its piece
    bool m_bStop = false;
    bool m_bDirect = false; // read without the thread
};

} // namespace

std::unique_ptr<CByteFile> ReadAhead(std::unique_ptr<CByteFile> file) {
    if (!file) return file;
    return std::make_unique<CReadAheadFile>(std::move(file));
}
