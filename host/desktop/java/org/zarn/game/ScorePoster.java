package org.zarn.game;

import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.RejectedExecutionException;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.function.Supplier;

/**
 * Posts scores to the local leaderboards on a thread of its own, in the order given, so that
 * the game's frame never waits for the file (the first post also loads the file and temporary
 * file classes and seeds their random names: tens of milliseconds). Readers wait for what was
 * posted before them; the host waits for every post before it exits.
 */
final class ScorePoster {
    private final Supplier<LocalLeaderboards> boards; // looked up on first use
    private final ExecutorService worker = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "zarn-leaderboards");
        t.setDaemon(true); // the host's exit waits for the posts itself (finish)
        return t;
    });

    /** One score to save (a class of its own: a lambda's first use costs milliseconds). */
    private static final class Post implements Runnable {
        private final Supplier<LocalLeaderboards> boards;
        private final String id;
        private final int score;

        Post(Supplier<LocalLeaderboards> boards, String id, int score) {
            this.boards = boards;
            this.id = id;
            this.score = score;
        }

        @Override
        public void run() {
            if (id != null) // null: start()'s post, which saves nothing
                boards.get().submit(id, score);
        }
    }

    ScorePoster(Supplier<LocalLeaderboards> boards) {
        this.boards = boards;
    }

    /** Starts the worker thread and loads what a post uses, away from the game's frames. */
    void start() {
        worker.execute(new Post(boards, null, 0));
    }

    /** Queues the score; returns at once. A post after finish is saved at once instead. */
    void post(String id, int score) {
        Post p = new Post(boards, id, score);
        try {
            worker.execute(p);
        } catch (RejectedExecutionException e) {
            p.run();
        }
    }

    /** Waits, at most millis, until every score posted so far is saved; false on time-out. */
    boolean awaitPosted(long millis) {
        try {
            worker.submit(() -> {}).get(millis, TimeUnit.MILLISECONDS);
            return true;
        } catch (RejectedExecutionException e) {
            return true; // finished: nothing is left
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        } catch (ExecutionException | TimeoutException e) {
            return false;
        }
    }

    /** Saves what is queued (waiting at most millis) and takes no more posts; false on time-out. */
    boolean finish(long millis) {
        worker.shutdown();
        try {
            return worker.awaitTermination(millis, TimeUnit.MILLISECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        }
    }
}
