#!/usr/bin/python3
"""Runs chipfall-bot on a Dask cluster: the run is split into (level range, seed range)
tasks, each task is one chipfall-bot process on a worker, and their JSON is merged by
`chipfall-bot merge` into what one run over all the plays prints (apart from playsPerSecond).

    dask_bot.py --bot build/tools/chipfall-bot [--scheduler tcp://HOST:8786]
                [--workers N] [--pack FILE] [--levels A-B] [--plays N] [--policy best|random|goal]
                [--seed S] [--levels-per-task L] [--plays-per-task K] [--out FILE]

Without --scheduler a LocalCluster of --workers processes runs on this machine. The bot and
the pack must be at the same paths on every worker (the merge checks that all tasks read the
same pack). Debian's Dask loads only in /usr/bin/python3.

Exit status: as chipfall-bot's: 0; 1 when a play crashed, failed or broke an invariant; 2 on
bad input or a task that could not run, with one line on stderr.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

USAGE_ERROR = 2


class RunError(Exception):
    pass


def parse_args(argv):
    p = argparse.ArgumentParser(prog="dask_bot.py", description="chipfall-bot on a Dask cluster")
    p.add_argument("--bot", required=True, help="the chipfall-bot program (same path on every worker)")
    p.add_argument("--scheduler", help="address of a running Dask scheduler; none: a LocalCluster")
    p.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                   help="worker processes of the LocalCluster (default: one per core)")
    p.add_argument("--pack", help="the level pack (default: the game's own, as chipfall-bot finds it)")
    p.add_argument("--levels", help="A-B or A (default: every level of the pack)")
    p.add_argument("--plays", type=int, default=100, help="plays per level (default 100)")
    p.add_argument("--policy", choices=["best", "random", "goal"], default="best")
    p.add_argument("--seed", type=int, default=1, help="the first play's seed (default 1)")
    p.add_argument("--levels-per-task", type=int, default=1, help="levels in one task (default 1)")
    p.add_argument("--plays-per-task", type=int, default=100, help="seeds in one task (default 100)")
    p.add_argument("--out", help="the merged JSON goes there instead of stdout")
    a = p.parse_args(argv)
    for name in ("workers", "plays", "levels_per_task", "plays_per_task"):
        if getattr(a, name) < 1:
            p.error("--%s: must be 1 or more" % name.replace("_", "-"))
    if a.seed < 0:
        p.error("--seed: must be 0 or more")
    return a


def pack_levels(pack_path):
    """The level numbers a pack holds: its records in order, numbered from 1."""
    try:
        with open(pack_path, encoding="utf-8") as f:
            records = json.load(f)
    except (OSError, ValueError) as e:
        raise RunError("--pack: cannot read %s: %s" % (pack_path, e))
    if not isinstance(records, list) or not records:
        raise RunError("--pack: %s: expected a list of levels" % pack_path)
    return list(range(1, len(records) + 1))


def level_range(text, known):
    try:
        first, _, last = text.partition("-")
        first, last = int(first), int(last or first)
    except ValueError:
        raise RunError("--levels: '%s' is not a range A-B of level numbers" % text)
    if first > last:
        raise RunError("--levels: '%s' is not a range A-B of level numbers" % text)
    if known is not None and (first not in known or last not in known):
        raise RunError("--levels: %s is not in the pack (it holds %d levels)" % (text, len(known)))
    return list(range(first, last + 1))


def split(items, size):
    return [items[i:i + size] for i in range(0, len(items), size)]


def tasks_of(args, levels):
    """One task per (level range, seed range), levels first: the order of a single run."""
    seeds = list(range(args.seed, args.seed + args.plays))
    tasks = []
    for chunk in split(levels, args.levels_per_task):
        for part in split(seeds, args.plays_per_task):
            # One play at a time: a Dask worker is one thread, and the cluster spreads the tasks.
            command = [args.bot, "--levels", "%d-%d" % (chunk[0], chunk[-1]), "--plays", str(len(part)),
                       "--seed", str(part[0]), "--policy", args.policy, "--jobs", "1"]
            if args.pack:
                command[1:1] = ["--pack", args.pack]
            tasks.append(command)
    return tasks


def play(command):
    """One task, on a worker: the bot's exit status, its JSON and its error lines."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def run_on(client, tasks):
    futures = client.map(play, tasks, pure=False)
    return client.gather(futures)


def run(args, tasks):
    from distributed import Client, LocalCluster  # Debian's python3-distributed

    if args.scheduler:
        with Client(args.scheduler) as client:
            return run_on(client, tasks)
    # The workers' scratch space goes with the run rather than stay in the temporary folder.
    with tempfile.TemporaryDirectory(prefix="chipfall-dask-workers-") as scratch, \
            LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                         dashboard_address=None, local_directory=scratch) as cluster, Client(cluster) as client:
        return run_on(client, tasks)


def merge(bot, results, tasks):
    """The shards through `chipfall-bot merge`; its status and output."""
    with tempfile.TemporaryDirectory(prefix="chipfall-dask-") as folder:
        files = []
        for i, ((status, out, err), command) in enumerate(zip(results, tasks)):
            if status not in (0, 1):
                line = err.strip().splitlines()[-1:] or ["exit status %d" % status]
                raise RunError("task %s: %s" % (" ".join(command[1:]), line[0]))
            path = os.path.join(folder, "shard-%05d.json" % i)
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            files.append(path)
        done = subprocess.run([bot, "merge"] + files, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode not in (0, 1):
        raise RunError(done.stderr.decode("utf-8", "replace").strip() or "merge failed")
    return done.returncode, done.stdout.decode("utf-8")


def main(argv):
    args = parse_args(argv)
    try:
        if not os.access(args.bot, os.X_OK):
            raise RunError("--bot: %s is not a program" % args.bot)
        known = pack_levels(args.pack) if args.pack else None
        if args.levels:
            levels = level_range(args.levels, known)
        elif known is not None:
            levels = known
        else:
            raise RunError("--levels is needed without --pack")
        tasks = tasks_of(args, levels)
        status, merged = merge(args.bot, run(args, tasks), tasks)
    except RunError as e:
        print("dask_bot.py: %s" % e, file=sys.stderr)
        return USAGE_ERROR
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(merged)
    else:
        sys.stdout.write(merged)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
