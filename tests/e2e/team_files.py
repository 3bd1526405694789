"""The team reports built independently of the program, from team file bytes
read at their offsets, as text (line ends as "\n")."""

import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def w16(x):
    x &= 0xFFFF
    return x - 65536 if x >= 32768 else x


def text(field):
    return field.split(b"\0", 1)[0].decode("latin-1")


def read_team(path):
    data = open(path, "rb").read()
    s8 = lambda b: b - 256 if b >= 128 else b
    i16 = lambda o: struct.unpack_from("<h", data, o)[0]
    u16 = lambda o: struct.unpack_from("<H", data, o)[0]
    pair = lambda o: (i16(o), i16(o + 2))
    players = []
    for slot in range(30):
        o = 20 + 120 * slot
        p = dict(name1=text(data[o:o + 12]), name2=text(data[o + 12:o + 23]), dl=data[o + 23],
                 hist_runs=data[o + 24], hist_rbi=data[o + 25], hist_sb=s8(data[o + 27]),
                 hist_cs=s8(data[o + 28]), season_runs=s8(data[o + 75]), season_rbi=s8(data[o + 76]),
                 season_sb=s8(data[o + 77]), season_cs=s8(data[o + 78]), ps=data[o + 110],
                 bh=data[o + 111], ra=data[o + 112], inj=data[o + 113], cl=data[o + 114],
                 throws=data[o + 116], bats=data[o + 118], pos=data[o + 119])
        for i, k in enumerate(["ab", "h", "2b", "3b", "hr", "bb", "k"]):
            p["hist_" + k] = pair(o + 30 + 4 * i)
            p["season_" + k] = pair(o + 82 + 4 * i)
        players.append(p)
    pitchers = []
    for r in range(12):
        o = 3620 + 74 * r
        b = data[o:o + 74]
        pitchers.append(dict(hw=b[0], hl=b[1], hg=b[2], hcg=b[3], hgs=b[4], hsho=b[5], hsv=b[6],
                             hip=u16(o + 8), hera=u16(o + 10), hh=pair(o + 16), hbb=pair(o + 20),
                             hk=pair(o + 24), hhr=pair(o + 28), sw=b[33], sl=b[34], sg=b[35],
                             scg=b[36], sgs=b[37], ssho=b[38], ssv=b[39], sip=u16(o + 40),
                             ser=u16(o + 42), sh=pair(o + 48), sbb=pair(o + 60), sk=pair(o + 64),
                             shr=pair(o + 68), end=b[73]))
    t = data[4508:4624]
    lineup = dict(rotation=list(t[0:11]), nodh_l=list(t[11:20]), nodh_r=list(t[20:29]),
                  dh_l=list(t[29:38]), dh_r=list(t[38:47]), nodh_l_pos=list(t[47:56]),
                  nodh_r_pos=list(t[56:65]), dh_l_pos=list(t[65:74]), dh_r_pos=list(t[74:83]),
                  bench_nodh_l=list(t[83:90]), bench_nodh_r=list(t[90:97]),
                  bench_dh_l=list(t[97:104]), bench_dh_r=list(t[104:111]), reserve=list(t[111:116]))
    return dict(name=text(data[0:20]), players=players, pitchers=pitchers, lineup=lineup)


def printed(name):
    """A file's text as the printer gets it: each control byte as "?"."""
    return "".join("?" if ord(c) < 0x20 or ord(c) == 0x7F else c for c in name)


def as_printed(players, team_name=""):
    """The players and the team name with their names as the printer gets them."""
    return [dict(p, name1=printed(p["name1"]), name2=printed(p["name2"])) for p in players], printed(team_name)


POS=[" P "," C ","1B ","2B ","3B ","SS ","LF ","CF ","RF ","DH ","OF ","IF ","O/I","C/O","C/I","C/3"]
def pos(c): return POS[min(c,15)]
def line(p, pre):
    g=lambda k: w16(p[pre+k][0]+p[pre+k][1])
    ab,h,d,t,hr,bb,k=[g(x) for x in ['ab','h','2b','3b','hr','bb','k']]
    s=w16(h-d-t-hr)
    return averages(dict(ab=ab,h=h,d=d,t=t,hr=hr,bb=bb,k=k,s=s))
def averages(L):
    if L['ab']==0: L['bavg']=0.0; L['savg']=0.0
    else:
        tb=w16(L['s']+2*L['d']+3*L['t']+4*L['hr'])
        L['bavg']=f32(L['h']/L['ab']); L['savg']=f32(tb/L['ab'])
    return L
def bats(p): n=p['bats']>>4; return 'L' if n==0 else 'R' if n==1 else 'S'
def throws(p): return 'L' if p['throws']==0 else 'R'
def era(er,tenths): return 0.0 if tenths==0 else f32(er*9.0/(tenths/10.0))
LEG1=" AB - At Bats   HR - Homers        CS   - Caught Stealing   Spd - Speed  CG - Complete Games Thr - Throws\n"
LEG2=" H  - Hits      BB - Walks         SAvg - Slugging Average  W   - Wins   GS - Games Started  IP  - Innings Pitched\n"
LEG3=" 2B - Doubles   K  - Strike Outs   BAvg - Batting Average   L   - Losses S  - Saves          End - Endurance \n"
LEG4=" 3B - Triples   SB - Stolen Bases  Pwr  - Power             GA  - Games  SO - Shut Outs                      \n"
def season(players,pitchers,team_name):
    players,team_name=as_printed(players,team_name)
    o="\x1bg"+" Team Name:  %-14s\n\n"%team_name
    o+=" Name:                 P1/P2     AB   H   2B  3B  HR Runs RBIs  BB   K  SB  CS   SAvg   BAvg    Pwr Spd\n"
    T=dict(ab=0,h=0,d=0,t=0,hr=0,s=0,bb=0,k=0); runs=rbi=sb=cs=0
    for p in players:
        L=line(p,'season_')
        for key in T: T[key]=w16(T[key]+L[key])
        runs=w16(runs+p['season_runs']); rbi=w16(rbi+p['season_rbi']); sb=w16(sb+p['season_sb']); cs=w16(cs+p['season_cs'])
        o+=" %-12s%-8s %-3s/%-3s  %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  %-3.3f   %3u %3u"%(p['name1'],p['name2'],pos(p['pos']&15),pos(p['pos']>>4),L['ab'],L['h'],L['d'],L['t'],L['hr'],p['season_runs'],p['season_rbi'],L['bb'],L['k'],p['season_sb'],p['season_cs'],L['savg'],L['bavg'],p['ps']>>4,p['ps']&15)
        o+=(" DL: %d days\n"%p['dl']) if 1<=p['dl']<=127 else "\n"
    averages(T)
    o+="             Totals:           %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  %-3.3f\n"%(T['ab'],T['h'],T['d'],T['t'],T['hr'],runs,rbi,T['bb'],T['k'],sb,cs,T['savg'],T['bavg'])
    o+="\n\n\n Pitching Statistics\n"
    o+=" Name                   W   L  GA  CG  GS   S  SO     H  HR  BB   K       IP  ER    ERA  End\n\n"
    W=L_=CG=SV=SHO=H=HR=BB=K=ER=0; er_r=f32(0); ip_r=f32(0)
    for i,q in enumerate(pitchers):
        p=players[i]
        h=w16(sum(q['sh'])); bb=w16(sum(q['sbb'])); k=w16(sum(q['sk'])); hr=w16(sum(q['shr']))
        e=era(float(q['ser']),float(q['sip']))
        H=w16(H+h); BB=w16(BB+bb); ip_r=f32(ip_r+q['sip']); ER=w16(ER+q['ser']); er_r=f32(er_r+q['ser']); HR=w16(HR+hr); K=w16(K+k)
        W=w16(W+q['sw']); L_=w16(L_+q['sl']); CG=w16(CG+q['scg']); SV=w16(SV+q['ssv']); SHO=w16(SHO+q['ssho'])
        o+=" %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d    %5.1f %3d  %5.2f  %3u\n"%(p['name1'],p['name2'],q['sw'],q['sl'],q['sg'],q['scg'],q['sgs'],q['ssv'],q['ssho'],h,hr,bb,k,q['sip']/10.0,q['ser'],e,q['end']>>4)
    o+=" Totals:              %3d %3d     %3d     %3d %3d   %3d %3d %3d %3d    %5.1f %3d  %5.2f\n"%(W,L_,CG,SV,SHO,H,HR,BB,K,ip_r/10.0,ER,era(er_r,ip_r))
    o+="\n\n Legend:\n"
    o+=" AB - At Bats   HR - Homers        CS   - Caught Stealing   Spd - Speed  CG - Complete Games ERA - Earned Run\n"
    o+=" H  - Hits      BB - Walks         SAvg - Slugging Average  W   - Wins   GS - Games Started        Average   \n"
    o+=LEG3+LEG4+"\f"
    return o
def historical(players,pitchers,team_name):
    players,team_name=as_printed(players,team_name)
    o=" Team Name:  %-14s\n\n"%team_name
    o+=" Name:                 P1/P2     AB   H   2B  3B  HR Runs RBIs  BB   K  SB  CS   SAvg   BAvg    Pwr Spd Bats\n"
    for p in players:
        L=line(p,'hist_')
        o+=" %-12s%-8s %-3s/%-3s  %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  %-3.3f   %3u %3u    %c\n"%(p['name1'],p['name2'],pos(p['pos']&15),pos(p['pos']>>4),L['ab'],L['h'],L['d'],L['t'],L['hr'],p['hist_runs'],p['hist_rbi'],L['bb'],L['k'],p['hist_sb'],p['hist_cs'],L['savg'],L['bavg'],p['ps']>>4,p['ps']&15,bats(p))
    o+="\n\n\n Pitching Statistics\n"
    o+=" Name                   W   L  GA  CG  GS   S  SO     H  HR  BB   K ERA    IP    End Thr\n\n"
    for i,q in enumerate(pitchers):
        p=players[i]
        o+=" %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d %-4.2f  %-5.1f %3u   %c\n"%(p['name1'],p['name2'],q['hw'],q['hl'],q['hg'],q['hcg'],q['hgs'],q['hsv'],q['hsho'],w16(sum(q['hh'])),w16(sum(q['hhr'])),w16(sum(q['hbb'])),w16(sum(q['hk'])),f32(q['hera']/100.0),q['hip']/10.0,q['end']>>4,throws(p))
    o+="\n\n Legend:\n"+LEG1+LEG2+LEG3+LEG4+"\f"
    return o
def ratings(players,pitchers,team_name):
    players,team_name=as_printed(players,team_name)
    o=" Team Name:  %-14s\n\n"%team_name
    for i,p in enumerate(players):
        L=line(p,'hist_')
        o+=" %-12s%-8s %-3s/%-3s  AB: %4d  H: %4d  2B: %3d  3B: %3d  HR: %3d  Runs: %4d  RBIs: %4d  Bats: %c\n"%(p['name1'],p['name2'],pos(p['pos']&15),pos(p['pos']>>4),L['ab'],L['h'],L['d'],L['t'],L['hr'],p['hist_runs'],p['hist_rbi'],bats(p))
        o+=" BB: %3d  K: %3d  SB: %3d  CS: %3d  SAvg: %-3.3f  BAvg: %-3.3f\n"%(L['bb'],L['k'],p['hist_sb'],p['hist_cs'],L['savg'],L['bavg'])
        o+=" Pwr: %3u  Spd: %3u  Bunt: %3u  H&R: %3u  Range: %3u  Arm: %3u  Cl: %3u  Inj: %3u Streak: %3u\n"%(p['ps']>>4,p['ps']&15,p['bh']&15,p['bh']>>4,p['ra']>>4,p['ra']&15,p['cl']&15,p['inj']&15,p['inj']>>4)
        if (p['pos']&15)==0 and i<12:
            q=pitchers[i]
            o+=" W:%3d L:%3d G:%3d CG:%3d GS:%3d S:%3d SO:%3d H:%3d HR:%3d BB:%3d K:%3d ERA:%-4.2f IP:%-5.1f EN:%3u Throw: %c\n"%(q['hw'],q['hl'],q['hg'],q['hcg'],q['hgs'],q['hsv'],q['hsho'],w16(sum(q['hh'])),w16(sum(q['hhr'])),w16(sum(q['hbb'])),w16(sum(q['hk'])),f32(q['hera']/100.0),q['hip']/10.0,q['end']>>4,throws(p))
        o+="\n"
        if i in (11,23): o+="\f Team Name:  %-14s\n\n"%team_name
    o+="\n\n Legend:\n"+LEG1+LEG2+LEG3+LEG4+"\f"
    return o
def avg(p,hand):
    i=0 if hand=='L' else 1
    ab=p['hist_ab'][i]; return 0.0 if ab==0 else f32(p['hist_h'][i]/ab)
def rotation_report(players, lineup):
    players,_=as_printed(players)
    who=lambda e: players[e] if 0<=e<30 else None
    o="         Pitching Rotation:\n         Starters             Relievers\n         ________             _________\n"
    r=lineup['rotation']
    nm=lambda e:(who(e)['name1'],who(e)['name2']) if who(e) else ("","")
    for k in range(5):
        if r[k]==255:
            for j in range(k+5,11): o+="                              %-12s%-8s\n"%nm(r[j])
            break
        o+="         %-12s%-8s %-12s%-8s\n"%(nm(r[k])+nm(r[k+5]))
    def lrow(le,lp,re,rp):
        a=who(le); b=who(re)
        return "         %-12s%-8s      %-3s    %-3.3f        %-12s%-8s      %-3s   %-3.3f\n"%(
            a['name1'] if a else "",a['name2'] if a else "",pos(lp),avg(a,'L') if a else 0.0,
            b['name1'] if b else "",b['name2'] if b else "",pos(rp),avg(b,'R') if b else 0.0)
    def pp(p): return (pos(p['pos']&15),pos(p['pos']>>4)) if p else ("   ","   ")
    def brow(le,re):
        a=who(le); b=who(re)
        return "         %-12s%-8s  %-3s/%-3s    %-3.3f        %-12s%-8s  %-3s/%-3s    %-3.3f\n"%((
            a['name1'] if a else "",a['name2'] if a else "")+pp(a)+(avg(a,'L') if a else 0.0,
            b['name1'] if b else "",b['name2'] if b else "")+pp(b)+(avg(b,'R') if b else 0.0,))
    L=lineup
    o+="\n         Lineup and Positions (No Designated Hitter):\n"
    o+="         Versus Left Hand Pitchers        BAvg.        Versus Right Hand Pitchers      BAvg.\n"
    o+="         _________________________        v LHP        __________________________      v RHP\n"
    for s in range(8): o+=lrow(L['nodh_l'][s],L['nodh_l_pos'][s],L['nodh_r'][s],L['nodh_r_pos'][s])
    o+="         Pitcher Slot               P                  Pitcher Slot               P\n"
    o+="\n         On the Bench:\n"
    for b in range(7): o+=brow(L['bench_nodh_l'][b],L['bench_nodh_r'][b])
    o+="\n         Lineup and Positions (Designated Hitter):\n"
    o+="         Versus Left Hand Pitchers        BAvg.         Versus Right Hand Pitchers     BAvg.\n"
    o+="         _________________________        v LHP         __________________________     v RHP\n"
    for s in range(9): o+=lrow(L['dh_l'][s],L['dh_l_pos'][s],L['dh_r'][s],L['dh_r_pos'][s])
    o+="\n         On the Bench:\n"
    for b in range(6): o+=brow(L['bench_dh_l'][b],L['bench_dh_r'][b])
    o+="\n         Players on the Reserve List:\n"
    o+="                                        BAvg. BAvg.\n"
    o+="         Name:                  P1/P2   v LHP v RHP\n"
    for e in L['reserve']:
        p=who(e)
        o+="         %-12s%-8s  %-3s/%-3s  %-3.3f %-3.3f\n"%((p['name1'] if p else "",p['name2'] if p else "")+pp(p)+(avg(p,'L') if p else 0.0,avg(p,'R') if p else 0.0))
    o+="\f"
    return o
