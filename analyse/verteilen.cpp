// Work spread over threads, with progress reported on the calling thread.

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "stufen.h"

namespace dizuvo::analyse {

void Verteilen(std::size_t anzahl, unsigned threads, const std::function<void(std::size_t)>& arbeit,
               const std::function<void(std::size_t)>& melden) {
    std::atomic<std::size_t> naechste{0};
    std::size_t fertig = 0;
    std::mutex schutz;
    std::condition_variable alleFertig;
    {
        std::vector<std::jthread> arbeiter;
        for (unsigned t = 0; t < std::max(1u, threads); ++t) {
            arbeiter.emplace_back([&] {
                for (std::size_t i; (i = naechste.fetch_add(1)) < anzahl;) {
                    arbeit(i);
                    const std::lock_guard<std::mutex> sperre(schutz);
                    if (++fertig == anzahl) {
                        alleFertig.notify_one();
                    }
                }
            });
        }
        // A report every fifth of a second; woken at once when the last piece is done.
        std::unique_lock<std::mutex> sperre(schutz);
        while (fertig < anzahl) {
            const std::size_t stand = fertig;
            sperre.unlock();
            melden(stand);
            sperre.lock();
            alleFertig.wait_for(sperre, std::chrono::milliseconds(200),
                                [&] { return fertig >= anzahl; });
        }
    }
}

} // namespace dizuvo::analyse
