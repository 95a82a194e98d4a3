/*
 * mapwatch: starts a program and times it, from the X server's side.
 *
 *   mapwatch [-k KEEP_MS] [-c IDLE_MS] [-t TIMEOUT_MS] [-l LOG] -- program [args...]
 *
 * Listens for SubstructureNotify on the root window of $DISPLAY, then forks and execs the program
 * (which inherits the environment, DISPLAY included) and prints the time in milliseconds from the
 * exec to the first MapNotify of a top-level window. On a private X server that first map is the
 * program's first window; a window that carries another process's _NET_WM_PID is ignored.
 *
 * With -k, the program is kept running KEEP_MS after that first map, and its resident memory
 * (VmRSS) is read at that moment. With -c, the CPU time (user + system) and the context switches
 * of all its threads are then counted over IDLE_MS more. Then the program and everything in its
 * process group are ended.
 *
 * At the map, it also reads how long the program's threads ran on a CPU so far and how long they
 * waited for one (/proc/<pid>/task/<tid>/schedstat): the first is the start-up's own work, the second
 * what a busy machine added to the time to the first window.
 *
 * Prints one line: "map_ms=… start_cpu_ms=… start_wait_ms=… rss_kb=… cpu_ms=… switches=… result=…",
 * with "-" for what was not measured; result is ok, nowindow (no map within the timeout), exited (the program ended before
 * the measures were taken) or execfailed. The exit status is 0 only for ok.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static volatile pid_t child = 0;
static int child_reaped = 0;

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static void usage(void)
{
    fprintf(stderr, "usage: mapwatch [-k KEEP_MS] [-c IDLE_MS] [-t TIMEOUT_MS] [-l LOG] -- program [args...]\n");
    exit(2);
}

/* Ends the program's whole process group: TERM, a short grace, then KILL. */
static void end_child(void)
{
    if (child <= 0)
        return;
    kill(-child, SIGTERM);
    if (!child_reaped) {
        double until = now_ms() + 2000;
        while (now_ms() < until) {
            pid_t r = waitpid(child, NULL, WNOHANG);
            if (r == child || (r < 0 && errno == ECHILD)) {
                child_reaped = 1;
                break;
            }
            usleep(10000);
        }
    }
    kill(-child, SIGKILL);
    if (!child_reaped) {
        waitpid(child, NULL, 0);
        child_reaped = 1;
    }
}

static void on_signal(int sig)
{
    if (child > 0) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

/* Reaps the child if it has ended; returns 1 when it is gone. */
static int child_gone(void)
{
    if (child_reaped)
        return 1;
    int status;
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child || (r < 0 && errno == ECHILD)) {
        child_reaped = 1;
        return 1;
    }
    return 0;
}

static long read_rss_kb(pid_t pid)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

/* utime + stime of the whole process, in clock ticks (fields 14 and 15 of /proc/<pid>/stat). */
static long long read_cpu_ticks(pid_t pid)
{
    char path[64], buf[2048];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return -1;
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0)
        return -1;
    buf[n] = 0;
    char *p = strrchr(buf, ')'); /* the command name may hold spaces and parentheses */
    if (!p)
        return -1;
    unsigned long long ut = 0, st = 0;
    /* after ')': state(3) ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime(14) stime(15) */
    if (sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &ut, &st) != 2)
        return -1;
    return (long long)(ut + st);
}

/* Voluntary and involuntary context switches summed over every thread: how often it wakes up. */
static long long read_switches(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *d = opendir(path);
    if (!d)
        return -1;
    long long total = 0;
    struct dirent *e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.')
            continue;
        char spath[600], line[256];
        snprintf(spath, sizeof spath, "%s/%s/status", path, e->d_name);
        FILE *f = fopen(spath, "r");
        if (!f)
            continue;
        long long v;
        while (fgets(line, sizeof line, f))
            if (sscanf(line, "voluntary_ctxt_switches: %lld", &v) == 1 ||
                sscanf(line, "nonvoluntary_ctxt_switches: %lld", &v) == 1)
                total += v;
        fclose(f);
    }
    closedir(d);
    return total;
}

/* Time on a CPU and time waiting for one (run queue), in ms, summed over every thread: how much
   work the start-up took, and how much other work on the machine delayed it. */
static int read_sched_ms(pid_t pid, double *on_cpu, double *waiting)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *d = opendir(path);
    if (!d)
        return 0;
    unsigned long long run = 0, wait = 0;
    int found = 0;
    struct dirent *e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.')
            continue;
        char spath[600];
        snprintf(spath, sizeof spath, "%s/%s/schedstat", path, e->d_name);
        FILE *f = fopen(spath, "r");
        if (!f)
            continue;
        unsigned long long r, w;
        if (fscanf(f, "%llu %llu", &r, &w) == 2) {
            run += r;
            wait += w;
            found = 1;
        }
        fclose(f);
    }
    closedir(d);
    *on_cpu = run / 1e6;
    *waiting = wait / 1e6;
    return found;
}

/* Sleeps until the given time, returning early (0) if the child ends meanwhile. */
static int stay_alive_until(double until)
{
    for (;;) {
        if (child_gone())
            return 0;
        double left = until - now_ms();
        if (left <= 0)
            return 1;
        usleep(left > 20 ? 20000 : (useconds_t)(left * 1000));
    }
}

/* The pid a window says it belongs to, or -1 when it does not say. */
static long window_pid(Display *dpy, Window w, Atom net_wm_pid)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

static int ignore_x_error(Display *dpy, XErrorEvent *ev)
{
    (void)dpy;
    (void)ev; /* a window destroyed before its property was read */
    return 0;
}

int main(int argc, char **argv)
{
    long keep_ms = -1, idle_ms = -1, timeout_ms = 10000;
    const char *log = "/dev/null";
    int opt;
    while ((opt = getopt(argc, argv, "+k:c:t:l:")) != -1) {
        switch (opt) {
        case 'k': keep_ms = atol(optarg); break;
        case 'c': idle_ms = atol(optarg); break;
        case 't': timeout_ms = atol(optarg); break;
        case 'l': log = optarg; break;
        default: usage();
        }
    }
    if (optind >= argc)
        usage();
    char **prog = argv + optind;

    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "mapwatch: cannot open display \"%s\"\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    Window root = DefaultRootWindow(dpy);
    Atom net_wm_pid = XInternAtom(dpy, "_NET_WM_PID", False);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, True); /* the selection is in force and nothing older is queued */

    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);
    sigaction(SIGHUP, &sa, NULL);

    /* The child writes the time of its exec, then the pipe closes on a successful exec; an errno
       follows if the exec failed. */
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        perror("mapwatch: pipe");
        return 2;
    }
    fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) {
        perror("mapwatch: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);
        close(fds[0]);
        close(ConnectionNumber(dpy));
        int fd = open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            if (fd > 2)
                close(fd);
        }
        int in = open("/dev/null", O_RDONLY);
        if (in >= 0 && in != 0) {
            dup2(in, 0);
            close(in);
        }
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        double t = now_ms();
        if (write(fds[1], &t, sizeof t) != sizeof t)
            _exit(127);
        execvp(prog[0], prog);
        int err = errno;
        if (write(fds[1], &err, sizeof err) != sizeof err)
            _exit(127);
        _exit(127);
    }
    child = pid;
    setpgid(pid, pid);
    close(fds[1]);
    double t_exec = 0;
    int err = 0;
    if (read(fds[0], &t_exec, sizeof t_exec) != sizeof t_exec)
        t_exec = now_ms();
    if (read(fds[0], &err, sizeof err) == sizeof err) {
        close(fds[0]);
        fprintf(stderr, "mapwatch: cannot start %s: %s\n", prog[0], strerror(err));
        waitpid(pid, NULL, 0);
        child_reaped = 1;
        printf("map_ms=- start_cpu_ms=- start_wait_ms=- rss_kb=- cpu_ms=- switches=- result=execfailed\n");
        return 1;
    }
    close(fds[0]);

    /* Wait for the first top-level window of the program to be mapped. */
    double t_map = -1, cpu_at_map = 0, wait_at_map = 0;
    int have_sched = 0;
    double deadline = t_exec + timeout_ms;
    int xfd = ConnectionNumber(dpy);
    while (t_map < 0) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type != MapNotify || ev.xmap.event != root)
                continue;
            double t = now_ms();
            long owner = window_pid(dpy, ev.xmap.window, net_wm_pid);
            if (owner >= 0 && owner != (long)pid)
                continue;
            t_map = t;
            have_sched = read_sched_ms(pid, &cpu_at_map, &wait_at_map);
            break;
        }
        if (t_map >= 0 || child_gone())
            break;
        double left = deadline - now_ms();
        if (left <= 0)
            break;
        struct pollfd pfd = {xfd, POLLIN, 0};
        poll(&pfd, 1, left < 20 ? (int)left + 1 : 20);
    }
    XCloseDisplay(dpy);

    const char *result = "ok";
    char map_s[32] = "-", rss_s[32] = "-", cpu_s[32] = "-", sw_s[32] = "-", run_s[32] = "-", wait_s[32] = "-";
    if (have_sched) {
        snprintf(run_s, sizeof run_s, "%.1f", cpu_at_map);
        snprintf(wait_s, sizeof wait_s, "%.1f", wait_at_map);
    }
    if (t_map < 0) {
        result = child_gone() ? "exited" : "nowindow";
    } else {
        snprintf(map_s, sizeof map_s, "%.1f", t_map - t_exec);
        if (keep_ms >= 0) {
            if (!stay_alive_until(t_map + keep_ms)) {
                result = "exited";
            } else {
                long kb = read_rss_kb(pid);
                if (kb >= 0)
                    snprintf(rss_s, sizeof rss_s, "%ld", kb);
                if (idle_ms > 0) {
                    long long c0 = read_cpu_ticks(pid), s0 = read_switches(pid);
                    if (!stay_alive_until(now_ms() + idle_ms)) {
                        result = "exited";
                    } else {
                        long long c1 = read_cpu_ticks(pid), s1 = read_switches(pid);
                        long hz = sysconf(_SC_CLK_TCK);
                        if (c0 >= 0 && c1 >= c0 && hz > 0)
                            snprintf(cpu_s, sizeof cpu_s, "%.0f", (c1 - c0) * 1000.0 / hz);
                        if (s0 >= 0 && s1 >= s0)
                            snprintf(sw_s, sizeof sw_s, "%lld", s1 - s0);
                    }
                }
            }
        }
    }
    end_child();
    printf("map_ms=%s start_cpu_ms=%s start_wait_ms=%s rss_kb=%s cpu_ms=%s switches=%s result=%s\n", map_s, run_s,
           wait_s, rss_s, cpu_s, sw_s, result);
    return strcmp(result, "ok") == 0 ? 0 : 1;
}
