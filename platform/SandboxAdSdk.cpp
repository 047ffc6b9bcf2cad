/*
 * Simulates loading, showing and closing ads with one worker thread and a queue of jobs. A load is
 * recorded at once, then posted as a job that, when its delay has passed, checks the failure
 * setting and marks the ad loaded or leaves it empty. Show puts the ad into the shared Core, and
 * CloseFullScreen takes it out again and posts the closing notifications to the same queue.
 * Listeners therefore run on the worker, while the on-screen fields have no lock and belong to the
 * main thread.
 */
#include "platform/SandboxAdSdk.h"

#include "engine/core/Screen.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace Tolvane::Platform {

using Clock = std::chrono::steady_clock;

// Everything the worker and the ads share with the SDK. Ads hold it too, so an ad that outlives the
// SDK posts into a stopped queue instead of a destroyed one.
struct SandboxAdSdk::Core {
    struct Job {
        Clock::time_point due;
        std::function<void()> run;
    };

    mutable std::mutex lock; // guards the fields up to `requests`
    std::condition_variable wake;
    std::deque<Job> jobs; // in due order (every job has the same delay, or none)
    // True while a job runs with the lock released. The job has already left the queue, so
    // WaitUntilIdle needs this flag to see it.
    bool busy = false;
    // While set, the worker takes nothing from the queue, closing notifications included; a job
    // already running goes on to its end.
    bool held = false;
    bool stop = false;
    std::string appId;
    std::vector<SandboxAdRecord> requests;
    std::atomic<SandboxAdFailure> failure{SandboxAdFailure::NONE};

    // Main thread only: what is on screen.
    std::weak_ptr<BannerView> banner;
    std::function<bool()> bannerLoaded;
    SandboxFullScreen showing = SandboxFullScreen::NONE;
    std::shared_ptr<void> shownAd; // kept alive until its closed notification went out
    std::function<void(bool)> closeShown;
    int bannerHeightPixels = 0;

    // Queues a job from any thread. A delay of zero or less makes it due at once, and after stop
    // the job is dropped.
    void Post(double delaySeconds, std::function<void()> run) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (stop)
                return;
            const auto delay = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
            jobs.push_back({Clock::now() + delay, std::move(run)});
        }
        wake.notify_all();
    }

    void Record(SandboxAdKind kind, const std::string& adUnitId, const AdRequest& request) {
        std::lock_guard<std::mutex> guard(lock);
        requests.push_back({kind, adUnitId, request});
    }

    // Only the front job is looked at, so jobs run one at a time in the order they were posted.
    // Each wait returns to the top of the loop, because the wake may come from a new job, a hold,
    // a stop or nothing at all, and every condition must be tested again.
    void WorkerLoop() {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            if (stop)
                return;
            if (held || jobs.empty()) {
                wake.wait(guard);
                continue;
            }
            // Copied, because the wait lets go of the lock and the destructor may clear the queue
            // meanwhile, destroying the job.
            const Clock::time_point due = jobs.front().due;
            if (Clock::now() < due) {
                wake.wait_until(guard, due);
                continue;
            }
            std::function<void()> run = std::move(jobs.front().run);
            jobs.pop_front();
            busy = true;
            guard.unlock();
            run(); // notifications go out without the lock: listeners may post or query
            // Frees what the job captured, perhaps the last reference to an ad, outside the lock
            // and before waiters see the worker as idle.
            run = nullptr;
            guard.lock();
            busy = false;
            wake.notify_all();
        }
    }
};

namespace {

// Must be owned by a shared_ptr, since LoadAd calls shared_from_this. The flags are atomic because
// the worker and the main thread both use them.
class SandboxBanner : public BannerView, public std::enable_shared_from_this<SandboxBanner> {
public:
    SandboxBanner(std::shared_ptr<SandboxAdSdk::Core> core, std::string adUnitId, double delay)
        : m_core(std::move(core)), m_adUnitId(std::move(adUnitId)), m_delay(delay) {}

    void LoadAd(const AdRequest& request) override {
        m_core->Record(SandboxAdKind::BANNER, m_adUnitId, request);
        std::shared_ptr<SandboxBanner> self = shared_from_this();
        // The job keeps the banner alive until it has run or been dropped. Failure is read when
        // the job runs, so a load requested before SetFailure but finishing after it follows the
        // new setting.
        m_core->Post(m_delay, [self] {
            if (self->m_destroyed.load() || self->m_core->failure.load() != SandboxAdFailure::NONE)
                return; // a banner that fails simply stays empty
            self->m_loaded.store(true);
            self->OnAdLoaded.Invoke();
        });
    }
    // Only sets a flag: a load still queued sees it and notifies nobody.
    void Destroy() override { m_destroyed.store(true); }
    float GetHeightInPixels() const override {
        // With bannerHeightPixels 0, a screen 1080 pixels high gives 90; a setting of 60 gives 60
        // on any screen.
        return static_cast<float>(m_core->bannerHeightPixels > 0
                                      ? m_core->bannerHeightPixels
                                      : SandboxAdSdk::SmartBannerHeight(Engine::Screen::Height()));
    }
    bool Visible() const { return m_loaded.load() && !m_destroyed.load(); }

private:
    std::shared_ptr<SandboxAdSdk::Core> m_core;
    std::string m_adUnitId;
    double m_delay;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_destroyed{false};
};

class SandboxInterstitial : public InterstitialAd, public std::enable_shared_from_this<SandboxInterstitial> {
public:
    SandboxInterstitial(std::shared_ptr<SandboxAdSdk::Core> core, std::string adUnitId, double delay)
        : m_core(std::move(core)), m_adUnitId(std::move(adUnitId)), m_delay(delay) {}

    void LoadAd(const AdRequest& request) override {
        m_core->Record(SandboxAdKind::INTERSTITIAL, m_adUnitId, request);
        std::shared_ptr<SandboxInterstitial> self = shared_from_this();
        m_core->Post(m_delay, [self] {
            if (self->m_core->failure.load() != SandboxAdFailure::NONE) {
                // LOAD_ERROR and NO_FILL are reported alike. Success raises no notification here
                // and shows only through IsLoaded.
                self->OnAdFailedToLoad.Invoke();
                return;
            }
            self->m_loaded.store(true);
        });
    }
    bool IsLoaded() const override { return m_loaded.load(); }
    void Show() override {
        // The exchange uses up the load, so one finished load allows at most one showing.
        if (!m_loaded.exchange(false) || m_core->showing != SandboxFullScreen::NONE)
            return;
        std::shared_ptr<SandboxInterstitial> self = shared_from_this();
        m_core->showing = SandboxFullScreen::INTERSTITIAL;
        m_core->shownAd = self;
        // Capturing self keeps the ad alive after CloseFullScreen drops shownAd, until the worker
        // has sent OnAdClosed.
        m_core->closeShown = [self](bool) { self->m_core->Post(0.0, [self] { self->OnAdClosed.Invoke(); }); };
    }

private:
    std::shared_ptr<SandboxAdSdk::Core> m_core;
    std::string m_adUnitId;
    double m_delay;
    std::atomic<bool> m_loaded{false};
};

class SandboxVideo : public RewardBasedVideoAd, public std::enable_shared_from_this<SandboxVideo> {
public:
    SandboxVideo(std::shared_ptr<SandboxAdSdk::Core> core, double delay)
        : m_core(std::move(core)), m_delay(delay) {}

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
        m_core->Record(SandboxAdKind::REWARDED_VIDEO, adUnitId, request);
        std::shared_ptr<SandboxVideo> self = shared_from_this();
        m_core->Post(m_delay, [self] {
            if (self->m_core->failure.load() != SandboxAdFailure::NONE)
                return; // stays not ready: the object has no failed notification
            self->m_loaded.store(true);
            self->OnAdLoaded.Invoke();
        });
    }
    bool IsLoaded() const override { return m_loaded.load(); }
    void Show() override {
        if (!m_loaded.exchange(false) || m_core->showing != SandboxFullScreen::NONE)
            return;
        std::shared_ptr<SandboxVideo> self = shared_from_this();
        m_core->showing = SandboxFullScreen::VIDEO;
        m_core->shownAd = self;
        m_core->closeShown = [self](bool watched) {
            // Both notifications share one job, reward first, so an OnAdClosed listener can
            // already know whether the reward was paid.
            self->m_core->Post(0.0, [self, watched] {
                if (watched)
                    self->OnAdRewarded.Invoke();
                self->OnAdClosed.Invoke();
            });
        };
    }

private:
    std::shared_ptr<SandboxAdSdk::Core> m_core;
    double m_delay;
    std::atomic<bool> m_loaded{false};
};

} // namespace

SandboxAdSdk::SandboxAdSdk(SandboxAdSettings settings)
    : m_settings(settings), m_core(std::make_shared<Core>()) {
    m_core->failure.store(settings.failure);
    m_core->bannerHeightPixels = settings.bannerHeightPixels;
    m_video = std::make_shared<SandboxVideo>(m_core, settings.loadDelaySeconds);
    // The thread holds its own reference to the Core and starts after the settings are stored, so
    // its first job sees them.
    m_worker = std::thread([core = m_core] { core->WorkerLoop(); });
}

SandboxAdSdk::~SandboxAdSdk() {
    {
        std::lock_guard<std::mutex> guard(m_core->lock);
        // Set under the lock, so the worker cannot test stop, miss the notify and then sleep for
        // good. The join below waits for a running job, so the SDK must not be destroyed from a
        // listener on the worker.
        m_core->stop = true;
        m_core->jobs.clear();
    }
    m_core->wake.notify_all();
    m_worker.join();
    // Jobs and the shown ad hold the ads, which hold the core: break the rings.
    m_core->jobs.clear();
    m_core->shownAd.reset();
    m_core->closeShown = nullptr;
    m_core->bannerLoaded = nullptr;
    if (AdSdk::Current() == this)
        AdSdk::Install(nullptr);
}

void SandboxAdSdk::Initialize(const std::string& appId) {
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->appId = appId;
}

std::shared_ptr<BannerView> SandboxAdSdk::CreateBannerView(const std::string& adUnitId, AdSize, AdPosition) {
    auto banner = std::make_shared<SandboxBanner>(m_core, adUnitId, m_settings.loadDelaySeconds);
    // Held weakly: the caller owns the banner, and a newer banner takes the place of the earlier
    // one.
    m_core->banner = banner;
    std::weak_ptr<SandboxBanner> weak = banner;
    m_core->bannerLoaded = [weak] {
        std::shared_ptr<SandboxBanner> b = weak.lock();
        return b && b->Visible();
    };
    return banner;
}

std::shared_ptr<InterstitialAd> SandboxAdSdk::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<SandboxInterstitial>(m_core, adUnitId, m_settings.loadDelaySeconds);
}

RewardBasedVideoAd& SandboxAdSdk::RewardBasedVideo() {
    return *m_video;
}

void SandboxAdSdk::SetFailure(SandboxAdFailure failure) {
    m_core->failure.store(failure);
}

void SandboxAdSdk::HoldLoads(bool hold) {
    {
        std::lock_guard<std::mutex> guard(m_core->lock);
        m_core->held = hold;
    }
    m_core->wake.notify_all();
}

void SandboxAdSdk::WaitUntilIdle() {
    std::unique_lock<std::mutex> guard(m_core->lock);
    // Held jobs count as idle, a running one does not. Calling this from a listener would wait for
    // ever, since busy stays true until that listener returns.
    m_core->wake.wait(guard, [this] { return !m_core->busy && (m_core->jobs.empty() || m_core->held); });
}

std::string SandboxAdSdk::AppId() const {
    std::lock_guard<std::mutex> guard(m_core->lock);
    return m_core->appId;
}

std::vector<SandboxAdRecord> SandboxAdSdk::Requests() const {
    std::lock_guard<std::mutex> guard(m_core->lock);
    return m_core->requests;
}

bool SandboxAdSdk::BannerVisible() const {
    return m_core->bannerLoaded && m_core->bannerLoaded();
}

float SandboxAdSdk::BannerHeight() const {
    std::shared_ptr<BannerView> banner = m_core->banner.lock();
    return banner ? banner->GetHeightInPixels() : 0.0f;
}

SandboxFullScreen SandboxAdSdk::Showing() const {
    return m_core->showing;
}

void SandboxAdSdk::CloseFullScreen(bool watchedToEnd) {
    if (m_core->showing == SandboxFullScreen::NONE)
        return;
    // An interstitial closed with watchedToEnd true still gives false here.
    const bool paid = watchedToEnd && m_core->showing == SandboxFullScreen::VIDEO;
    // Moved out so that it outlives the clearing below. With the state cleared first, a second
    // call finds NONE and sends nothing.
    std::function<void(bool)> close = std::move(m_core->closeShown);
    m_core->showing = SandboxFullScreen::NONE;
    m_core->closeShown = nullptr;
    m_core->shownAd.reset();
    if (close)
        close(paid);
}

int SandboxAdSdk::SmartBannerHeight(int screenHeight) {
    if (screenHeight <= 400)
        return 32;
    if (screenHeight <= 720)
        return 50;
    return 90;
}

} // namespace Tolvane::Platform
