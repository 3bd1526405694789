"""The programs as users install them, run from a folder outside the build
tree: the versions, a scripted session on a league their own
dugoutwise-demo writes, prn2pdf on that session's spool, the site, the man
pages through mandoc's lint and the installed guide.

    test_package.py prefix BUILD VERSION         `cmake --install` into a prefix
    test_package.py deb BUILD VERSION SOURCE     the Debian package
    test_package.py static BUILD VERSION SOURCE CXX   the static build option

The Debian package is built twice with `dpkg-buildpackage -us -uc -b`, each
from a copy of the source in a folder of its own, the second started later,
deeper, under another umask, time zone and locale; the two must be the same
bytes. Lintian judges it and its source, hardening-check every program. On
CI, as root, it is installed with apt-get and purged after; elsewhere it is
unpacked with dpkg-deb, so the machine's own programs are left alone."""

import concurrent.futures
import glob
import gzip
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, processors  # noqa: E402

MODE, BUILD, VERSION = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-package-")
# The programs DUGOUTWISE_STATIC links static, where they are built.
STANDALONE = [name for name in ("dugoutwise", "dugoutwise-demo", "dugoutwise-site")
              if os.path.exists(os.path.join(BUILD, name))]
SESSION = b"\nc\ns\n1\ni\ng\n4\ne\n"
timings = []


def run(command, timeout=120, **options):
    return subprocess.run(command, capture_output=True, timeout=timeout, **options)


def timed(what, function, *arguments, **options):
    start = time.monotonic()
    result = function(*arguments, **options)
    timings.append("%s %.1f s" % (what, time.monotonic() - start))
    return result


def dynamically_linked(path):
    return b"Requesting program interpreter" in run(["readelf", "-lW", path]).stdout


def installed_tree_works(root, what):
    """Runs the programs under root/bin from a folder of their own."""
    bin_dir = os.path.join(root, "bin")
    # Compressed in a package once it is larger than 4 kB, as Debian has it.
    guide = os.path.join(root, "share", "doc", "dugoutwise", "README.md")
    found = [path for path in (guide, guide + ".gz") if os.path.exists(path)]
    checks.check(found, "%s: no guide %s" % (what, guide))
    guide = (gzip.open if found[0].endswith(".gz") else open)(found[0], "rt").read() if found else ""
    # Written for whoever has the programs installed: nothing of a checkout.
    for of_a_checkout in ("build/", "scripts/", "cmake"):
        checks.check(of_a_checkout not in guide, "%s: the guide tells of %s" % (what, of_a_checkout))
    for program in PROGRAMS:
        path = os.path.join(bin_dir, program)
        checks.check(os.access(path, os.X_OK), "%s: %s missing" % (what, program))
        checks.check("man " + program in guide, "%s: the guide names no man %s" % (what, program))
        page = os.path.join(root, "share", "man", "man1", program + ".1.gz")
        checks.check(os.path.exists(page), "%s: no man page %s" % (what, page))
        if os.path.exists(page):
            lint = run(["mandoc", "-Tlint", "-Wwarning", page])
            checks.check(lint.returncode == 0, "%s: %s" % (page, lint.stdout + lint.stderr))
        done = run([path, "--version"], cwd=work)
        checks.check(done.returncode == 0 and done.stdout.decode().startswith(program) and
                     done.stdout.decode().rstrip().endswith(" " + VERSION),
                     "%s: %s --version: %r" % (what, program, done.stdout))

    league = os.path.join(work, what + "-league")
    done = run([os.path.join(bin_dir, "dugoutwise-demo"), league], cwd=work)
    checks.check(done.returncode == 0, "%s: dugoutwise-demo: %r" % (what, done.stderr))
    done = run([os.path.join(bin_dir, "dugoutwise"), league], cwd=work, input=SESSION)
    spool = os.path.join(league, "prn")
    checks.check(done.returncode == 0 and os.path.getsize(spool) > 10000,
                 "%s: session: %r %r" % (what, done.returncode, done.stderr))
    done = run([os.path.join(bin_dir, "prn2pdf"), "prn"], cwd=league)
    pdf = os.path.join(league, "prn.pdf")
    checks.check(done.returncode == 0 and os.path.exists(pdf), "%s: prn2pdf: %r" % (what, done.stderr))
    if os.path.exists(pdf):
        info = run(["pdfinfo", pdf]).stdout.decode()
        pages = [line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")]
        checks.check(pages and int(pages[0]) >= 4, "%s: prn.pdf pages %r" % (what, pages))
    done = run([os.path.join(bin_dir, "prn2pdf"), "--text", "prn"], cwd=league)
    checks.check(done.returncode == 0 and b"Team Name:" in done.stdout,
                 "%s: prn2pdf --text: %r" % (what, done.stderr))
    if "dugoutwise-site" in PROGRAMS:
        done = run([os.path.join(bin_dir, "dugoutwise-site"), league, "-o", "web"], cwd=work)
        checks.check(done.returncode == 0 and os.path.exists(os.path.join(work, "web", "index.html")),
                     "%s: dugoutwise-site: %r" % (what, done.stderr))
        # The schema of league.json is installed beside the programs, the same
        # as every site holds.
        installed = os.path.join(root, "share", "dugoutwise", "league.schema.json")
        written = os.path.join(work, "web", "league.schema.json")
        checks.check(os.path.exists(installed) and os.path.exists(written) and
                     open(installed, "rb").read() == open(written, "rb").read(),
                     "%s: no league.schema.json in share/dugoutwise, or not the site's" % what)
        shutil.rmtree(os.path.join(work, "web"), ignore_errors=True)


def cmake_install(destination, prefix=None):
    """`cmake --install` of the build; the files it wrote, relative to
    destination."""
    command = ["cmake", "--install", BUILD, "--prefix", prefix or destination]
    environment = dict(os.environ, DESTDIR=destination) if prefix else None
    done = run(command, env=environment)
    checks.check(done.returncode == 0, "cmake --install: %r" % done.stderr)
    return {os.path.relpath(os.path.join(folder, name), destination)
            for folder, _, names in os.walk(destination) for name in names}


def copy_source(destination):
    """The source tree as a fresh clone has it, with the changes not yet
    committed: the files git knows or would add, never a build folder, each
    dated now."""
    source = sys.argv[4]
    listed = run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"])
    if listed.returncode != 0:  # not a git checkout: all but the build folders
        shutil.copytree(source, destination, symlinks=True, copy_function=shutil.copy,
                        ignore=lambda folder, names: [n for n in names if folder == source and
                                                      (n.startswith(("build", "obj-")) or n == ".git")])
        return
    for name in listed.stdout.decode().split("\0"):
        path = os.path.join(source, name)
        if name and os.path.lexists(path):  # a file deleted but not yet committed is gone
            os.makedirs(os.path.dirname(os.path.join(destination, name)), exist_ok=True)
            shutil.copy(path, os.path.join(destination, name), follow_symlinks=False)


def clean_environment(**changes):
    """The environment without what would change a package build: the
    compilers, flags and build options a developer may have set."""
    environment = {name: value for name, value in os.environ.items()
                   if not name.startswith(("DEB_", "DH_", "CMAKE_")) and name not in (
                       "SOURCE_DATE_EPOCH", "CC", "CXX", "CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS",
                       "MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
    environment.update(changes)
    return environment


def package_build(tree, delay, umask, **environment):
    """dpkg-buildpackage -us -uc -b in tree, after delay seconds; the two
    builds, side by side, share the processes the test may run."""
    time.sleep(delay)
    return timed("package build in %s" % tree, run, ["dpkg-buildpackage", "-us", "-uc", "-b"], 600,
                 cwd=tree, preexec_fn=lambda: os.umask(umask),
                 env=clean_environment(DEB_BUILD_OPTIONS="parallel=%d" % max(1, processors() // 2), **environment))


def built(tree, done, suffix):
    """The files of a kind a build wrote beside tree, by name."""
    checks.check(done.returncode == 0, "%s in %s: %s" % (
        done.args[0], tree, (done.stdout + done.stderr).decode(errors="replace")[-3000:]))
    return {os.path.basename(path): path for path in glob.glob(os.path.join(os.path.dirname(tree), suffix))}


def members(deb):
    """{path: (is a folder, mode, mtime, sha256 of the content)} of what a
    .deb holds."""
    listing = {}
    data = run(["dpkg-deb", "--fsys-tarfile", deb]).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for member in archive:
            content = archive.extractfile(member).read() if member.isfile() else b""
            listing[re.sub(r"^\./", "", member.name)] = (
                member.isdir(), member.mode, member.mtime, hashlib.sha256(content).hexdigest())
    return listing


def names(relations):
    """The package names of a Depends-like field."""
    return {re.sub(r"[\s(:\[].*", "", part.strip()) for part in re.split(r"[,|]", relations) if part.strip()}


def lint(paths):
    """Lintian's judgement, read in the main thread by judge_lint."""
    return run(["lintian", "--pedantic", "--display-info"] + paths, timeout=300)


def judge_lint(done):
    if done is None:
        return
    output = done.stdout.decode()
    if output:
        print("lintian:\n" + output, end="")
    judged = [line for line in output.splitlines() if line.startswith(("E:", "W:"))]
    checks.check(done.returncode == 0 and not judged, "lintian: %r %r" % (judged, done.stderr[-500:]))


def hardened(path):
    # Debian 12's C library start files carry no x86 control-flow marks, and
    # the linker drops the mark from a program when any of its parts lacks
    # it: no program built on Debian 12 has it, whatever its flags.
    done = run(["hardening-check", "--nocfprotection", path])
    checks.check(done.returncode == 0, "hardening-check: %s" % done.stdout.decode())


def installed_with_apt(deb):
    """Installs deb as users do, runs the installed programs, purges it."""
    apt = ["apt-get", "-y", "-qq", "--no-install-recommends", "-o", "DPkg::Lock::Timeout=300"]
    done = run(apt + ["install", deb], timeout=600,
               env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    checks.check(done.returncode == 0, "apt-get install: %r" % (done.stdout + done.stderr)[-2000:])
    if done.returncode == 0:
        installed_tree_works("/usr", "installed")
    done = run(apt + ["purge", "dugoutwise"], timeout=600)
    checks.check(done.returncode == 0 and not os.path.exists("/usr/bin/dugoutwise") and
                 not os.path.exists("/usr/share/doc/dugoutwise"),
                 "apt-get purge: %r" % (done.stdout + done.stderr)[-2000:])


def test_package():
    one = os.path.join(work, "one", "dugoutwise")
    two = os.path.join(work, "two", "a-folder-further-down", "dugoutwise")
    source = os.path.join(work, "source", "dugoutwise")
    timed("copies of the source", lambda: [copy_source(tree) for tree in (one, two, source)])
    timestamp = int(run(["dpkg-parsechangelog", "-l", os.path.join(one, "debian", "changelog"),
                         "-STimestamp"]).stdout)
    # The second build starts later, in another second, so a date of the
    # build's own shows. The source is judged while they build.
    with concurrent.futures.ThreadPoolExecutor() as pool:
        first = pool.submit(package_build, one, 0, 0o022)
        second = pool.submit(package_build, two, 1.1, 0o077, TZ="Pacific/Kiritimati", LC_ALL="C.UTF-8")
        sources = pool.submit(source_lint, source)
        first, second = built(one, first.result(), "*.deb"), built(two, second.result(), "*.deb")
        built(source, sources.result()[0], "*.dsc")
        arch = run(["dpkg", "--print-architecture"]).stdout.decode().strip()
        deb = first.get("dugoutwise_%s_%s.deb" % (VERSION, arch))
        checks.check(deb is not None and sorted(first) == sorted(second), "packages: %r %r" % (first, second))
        if deb is None:
            return
        changes = glob.glob(os.path.join(os.path.dirname(one), "*.changes"))
        lintian = pool.submit(timed, "lintian of the package", lint, changes)
        the_package_works(deb, first, second, timestamp)
        judge_lint(sources.result()[1])
        judge_lint(lintian.result())


def source_lint(tree):
    """The source package built and judged: how dpkg-source ended, and how
    lintian did (None without a source package)."""
    done = timed("dpkg-source -b", run, ["dpkg-source", "-b", os.path.basename(tree)],
                 cwd=os.path.dirname(tree))
    dsc = glob.glob(os.path.join(os.path.dirname(tree), "*.dsc"))
    return done, timed("lintian of the source", lint, dsc) if dsc else None


def the_package_works(deb, first, second, timestamp):
    for name in sorted(set(first) & set(second)):
        same = open(first[name], "rb").read() == open(second[name], "rb").read()
        checks.check(same, "%s differs between the builds" % name)
        if not same:
            a, b = members(first[name]), members(second[name])
            print("differing files: %r" % sorted(n for n in set(a) | set(b) if a.get(n) != b.get(n)))
    files = members(deb)
    checks.check({mtime for _, _, mtime, _ in files.values()} == {timestamp},
                 "file dates other than the changelog's %d: %r" % (timestamp, files))

    fields = {name: run(["dpkg-deb", "-f", deb, name]).stdout.decode().strip()
              for name in ("Package", "Version", "Depends", "Maintainer", "Section", "Description")}
    checks.check(fields["Package"] == "dugoutwise" and fields["Version"] == VERSION, repr(fields))
    for needed in ("fonts-dejavu-core", "libc6", "libcairo2", "libstdc++6"):
        checks.check(needed in fields["Depends"], "Depends lacks %s: %r" % (needed, fields["Depends"]))
    checks.check(fields["Maintainer"] != "" and fields["Section"] != "" and
                 len(fields["Description"].splitlines()) > 1, "control fields: %r" % fields)

    # What the scripts install to build is what apt-get build-dep installs,
    # but for build-essential's own and what only running needs.
    control = open(os.path.join(sys.argv[4], "debian", "control")).read()
    build_depends = names(re.search(r"^Build-Depends:((?:.|\n )*)", control, re.M).group(1))
    essential = names(run(["dpkg-query", "-W", "-f=${Depends}", "build-essential"]).stdout.decode())
    listed = set(open(os.path.join(sys.argv[4], "scripts", "packages-build.txt")).read().split())
    missing = listed - build_depends - essential - names(fields["Depends"])
    checks.check(not missing, "debian/control: Build-Depends lacks %r" % sorted(missing))

    # What `cmake --install` installs, and the Debian files beside it.
    installed = cmake_install(os.path.join(work, "destdir"), "/usr")
    packaged = {name for name, (folder, _, _, _) in files.items() if not folder}
    packaged = {name[:-3] if name.endswith(".gz") and name[:-3] in installed else name for name in packaged}
    debian = {"usr/share/doc/dugoutwise/copyright", "usr/share/doc/dugoutwise/changelog.gz"}
    checks.check(packaged - debian == installed, "package %r, cmake --install %r" % (
        sorted(packaged - debian - installed), sorted(installed - (packaged - debian))))

    root = os.path.join(work, "root")
    done = run(["dpkg-deb", "-x", deb, root])
    checks.check(done.returncode == 0, "dpkg-deb -x: %r" % done.stderr)
    programs = [os.path.join(root, "usr", "bin", program) for program in PROGRAMS]
    for program in programs:
        checks.check(dynamically_linked(program), "%s is not linked dynamically" % program)
    timed("hardening-check", lambda: [hardened(program) for program in programs])

    real = os.environ.get("CI") == "true" and os.geteuid() == 0
    if real and run(["dpkg-query", "-W", "dugoutwise"]).returncode == 0:
        print("dugoutwise is installed here already: the package is run unpacked")
        real = False
    if real:
        timed("apt-get install, run, purge", installed_with_apt, deb)
    else:
        timed("run unpacked", installed_tree_works, os.path.join(root, "usr"), "package")


def test_static():
    """DUGOUTWISE_STATIC: programs that need nothing at run time, printing
    and showing what the dynamic ones do."""
    source, build = os.path.join(work, "source"), os.path.join(work, "static")
    copy_source(source)
    done = run(["cmake", "-S", source, "-B", build, "-DCMAKE_CXX_COMPILER=" + sys.argv[5],
                "-DCMAKE_BUILD_TYPE=Release", "-DDUGOUTWISE_TESTS=OFF", "-DDUGOUTWISE_STATIC=ON"],
               env=clean_environment())
    checks.check(done.returncode == 0, "cmake: %r" % done.stderr)
    done = run(["cmake", "--build", build, "-j", str(processors()), "--target"] + STANDALONE, timeout=600)
    checks.check(done.returncode == 0, "static build: %r" % done.stdout[-3000:])
    for name in STANDALONE:
        path = os.path.join(build, name)
        checks.check(os.path.exists(path) and not dynamically_linked(path), "%s is not static" % name)
    league = os.path.join(work, "league")
    run([os.path.join(build, "dugoutwise-demo"), league])
    outputs = []
    for program in (os.path.join(build, "dugoutwise"), os.path.join(BUILD, "dugoutwise")):
        done = run([program, league], input=SESSION)
        outputs.append((done.returncode, done.stdout, open(os.path.join(league, "prn"), "rb").read()))
    checks.check(outputs[0] == outputs[1] and outputs[0][0] == 0 and len(outputs[0][2]) > 10000,
                 "the static and dynamic sessions differ: %r" % [(s, len(o), len(p)) for s, o, p in outputs])


# Every program the build installs.
PROGRAMS = sorted(os.path.basename(name) for name in cmake_install(os.path.join(work, "listing"))
                  if name.startswith("bin/"))
if MODE == "prefix":
    cmake_install(os.path.join(work, "prefix"))
    installed_tree_works(os.path.join(work, "prefix"), "prefix")
elif MODE == "deb":
    timed("in all", test_package)
elif MODE == "static":
    timed("static build and run", test_static)
else:
    sys.exit("unknown mode " + MODE)
if timings:
    print("timings: " + ", ".join(timings))
shutil.rmtree(work)
sys.exit(checks.finish())
