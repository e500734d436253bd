// SPDX-License-Identifier: GPL-3.0-or-later
// A relay on 127.0.0.1 that holds every piece of data it passes for a fixed
// time in each direction, as an office network's round trip does, without
// limiting how much passes: a share served on this machine then answers
// each request after that round trip, as one across a network does.
//
//   relay LISTEN_PORT TARGET_PORT MICROSECONDS_EACH_WAY
//
// Each connection to LISTEN_PORT is passed on to TARGET_PORT; what one side
// sends reaches the other MICROSECONDS later (0.25 ms each way adds 0.5 ms
// to a round trip). Runs until it is killed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

struct Piece {
    timespec due;
    std::string bytes;  // empty: the sender closed its side
};

timespec Later(timespec t, long micros)
{
    t.tv_nsec += micros * 1000;
    while (t.tv_nsec >= 1000000000) {
        t.tv_nsec -= 1000000000;
        ++t.tv_sec;
    }
    return t;
}

// One direction: a thread reads and stamps, another delivers when due.
void Pass(int from, int to, long micros)
{
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Piece> pieces;
    std::thread deliver([&] {
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [&] { return !pieces.empty(); });
                piece = std::move(pieces.front());
                pieces.pop_front();
            }
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &piece.due, nullptr) == EINTR) {}
            if (piece.bytes.empty()) {
                ::shutdown(to, SHUT_WR);
                return;
            }
            const char* p = piece.bytes.data();
            size_t left = piece.bytes.size();
            while (left > 0) {
                const ssize_t put = ::write(to, p, left);
                if (put <= 0) {
                    if (put < 0 && errno == EINTR)
                        continue;
                    return;
                }
                p += put;
                left -= size_t(put);
            }
        }
    });
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        {
            const std::lock_guard lock(mutex);
            pieces.push_back({Later(now, micros), got > 0 ? std::string(buffer, size_t(got)) : std::string()});
        }
        ready.notify_one();
        if (got <= 0)
            break;
    }
    deliver.join();
}

int ConnectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void NoDelay(int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LISTEN_PORT TARGET_PORT MICROSECONDS_EACH_WAY\n", argv[0]);
        return 2;
    }
    const int listenPort = std::atoi(argv[1]);
    const int targetPort = std::atoi(argv[2]);
    const long micros = std::atol(argv[3]);
    // Wake-ups on time, not up to 50 us late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(listenPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(server, 16) != 0) {
        std::perror("relay: listen");
        return 1;
    }
    for (;;) {
        const int client = ::accept(server, nullptr, nullptr);
        if (client < 0)
            continue;
        const int target = ConnectTo(targetPort);
        if (target < 0) {
            ::close(client);
            continue;
        }
        NoDelay(client);
        NoDelay(target);
        std::thread([client, target, micros] {
            std::thread back([&] { Pass(target, client, micros); });
            Pass(client, target, micros);
            back.join();
            ::close(client);
            ::close(target);
        }).detach();
    }
}
